#!/usr/bin/python3
"""X helper under Xvfb: 'shot FILE' saves the root window; 'click X Y' moves and clicks with XTest;
'wins' lists top-level windows with their geometry."""
import ctypes, ctypes.util, sys, time
from PIL import Image

x11 = ctypes.cdll.LoadLibrary("libX11.so.6")
xtst = ctypes.cdll.LoadLibrary("libXtst.so.6")
x11.XOpenDisplay.restype = ctypes.c_void_p
x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
x11.XDefaultRootWindow.restype = ctypes.c_ulong
x11.XDefaultRootWindow.argtypes = [ctypes.c_void_p]

class XImage(ctypes.Structure):
    _fields_ = [("width", ctypes.c_int), ("height", ctypes.c_int), ("xoffset", ctypes.c_int),
                ("format", ctypes.c_int), ("data", ctypes.c_void_p), ("byte_order", ctypes.c_int),
                ("bitmap_unit", ctypes.c_int), ("bitmap_bit_order", ctypes.c_int), ("bitmap_pad", ctypes.c_int),
                ("depth", ctypes.c_int), ("bytes_per_line", ctypes.c_int), ("bits_per_pixel", ctypes.c_int)]

x11.XGetImage.restype = ctypes.POINTER(XImage)
x11.XGetImage.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_int, ctypes.c_uint, ctypes.c_uint,
                          ctypes.c_ulong, ctypes.c_int]

class XWA(ctypes.Structure):
    _fields_ = [("x", ctypes.c_int), ("y", ctypes.c_int), ("width", ctypes.c_int), ("height", ctypes.c_int),
                ("border_width", ctypes.c_int), ("depth", ctypes.c_int), ("visual", ctypes.c_void_p),
                ("root", ctypes.c_ulong), ("class_", ctypes.c_int), ("bit_gravity", ctypes.c_int),
                ("win_gravity", ctypes.c_int), ("backing_store", ctypes.c_int), ("backing_planes", ctypes.c_ulong),
                ("backing_pixel", ctypes.c_ulong), ("save_under", ctypes.c_int), ("colormap", ctypes.c_ulong),
                ("map_installed", ctypes.c_int), ("map_state", ctypes.c_int), ("all_event_masks", ctypes.c_long),
                ("your_event_mask", ctypes.c_long), ("do_not_propagate_mask", ctypes.c_long),
                ("override_redirect", ctypes.c_int), ("screen", ctypes.c_void_p)]

def main():
    d = x11.XOpenDisplay(None)
    if not d:
        print("no display"); return 1
    root = x11.XDefaultRootWindow(d)
    cmd = sys.argv[1]
    if cmd == "shot":
        x11.XDisplayWidth.argtypes = [ctypes.c_void_p, ctypes.c_int]
        x11.XDisplayHeight.argtypes = [ctypes.c_void_p, ctypes.c_int]
        w, h = x11.XDisplayWidth(d, 0), x11.XDisplayHeight(d, 0)
        img = x11.XGetImage(d, root, 0, 0, w, h, 0xFFFFFFFF, 2).contents
        buf = ctypes.string_at(img.data, img.bytes_per_line * h)
        Image.frombuffer("RGB", (w, h), buf, "raw", "BGRX", img.bytes_per_line, 1).save(sys.argv[2])
    elif cmd == "click":
        x, y = int(sys.argv[2]), int(sys.argv[3])
        xtst.XTestFakeMotionEvent.argtypes = [ctypes.c_void_p, ctypes.c_int, ctypes.c_int, ctypes.c_int, ctypes.c_ulong]
        xtst.XTestFakeButtonEvent.argtypes = [ctypes.c_void_p, ctypes.c_uint, ctypes.c_int, ctypes.c_ulong]
        xtst.XTestFakeMotionEvent(d, 0, x, y, 0); x11.XFlush(d); time.sleep(0.3)
        xtst.XTestFakeMotionEvent(d, 0, x + 1, y, 0); x11.XFlush(d); time.sleep(0.3)
        xtst.XTestFakeMotionEvent(d, 0, x, y, 0); x11.XFlush(d); time.sleep(0.3)
        xtst.XTestFakeButtonEvent(d, 1, 1, 0); x11.XFlush(d); time.sleep(0.15)
        xtst.XTestFakeButtonEvent(d, 1, 0, 0); x11.XFlush(d)
    elif cmd == "wins":
        children = ctypes.POINTER(ctypes.c_ulong)()
        n = ctypes.c_uint()
        r2 = ctypes.c_ulong(); p2 = ctypes.c_ulong()
        x11.XQueryTree.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.POINTER(ctypes.c_ulong),
                                   ctypes.POINTER(ctypes.c_ulong), ctypes.POINTER(ctypes.POINTER(ctypes.c_ulong)),
                                   ctypes.POINTER(ctypes.c_uint)]
        x11.XGetWindowAttributes.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.POINTER(XWA)]
        x11.XQueryTree(d, root, ctypes.byref(r2), ctypes.byref(p2), ctypes.byref(children), ctypes.byref(n))
        for i in range(n.value):
            a = XWA()
            x11.XGetWindowAttributes(d, children[i], ctypes.byref(a))
            if a.map_state == 2:
                print("window %x at %d,%d size %dx%d" % (children[i], a.x, a.y, a.width, a.height))
    return 0

sys.exit(main())
