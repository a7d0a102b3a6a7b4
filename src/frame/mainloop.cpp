// Program start and main loop (placeholder until the spine lands).
int runprogram() { return 0; }
