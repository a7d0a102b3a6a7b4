// Picture decoders and the screenshot encoder: PNG through libpng, JPEG
// through libjpeg, and the first entry of an ICO file.
//
// libpng and libjpeg report errors by longjmp. Every function that sets a
// jump point keeps only plain locals of its own (the output vectors belong to
// the caller), so no destructor is ever skipped by a jump.
#include "platform/p_video_int.h"

#include <png.h>

#include <csetjmp>
#include <cstdio>
#include <cstring>

// jpeglib.h needs FILE and size_t declared before it.
extern "C" {
#include <jpeglib.h>
}

// Turns PNG, JPEG and ICO bytes in memory into packed RGBA rows, top row first, and turns such
// rows back into PNG. Each decoder clears its outputs, checks the signature, reads the header,
// refuses a bad size before allocating pixels, and sets w and h just before returning true.
// Library errors jump back to the setjmp in the running function, which frees the library state
// and returns false. The ICO decoder parses its container by hand and passes an embedded PNG to
// the PNG decoder.
static bool SizeAcceptable(uint64_t w, uint64_t h) {
    return w > 0 && h > 0 && w <= IMAGE_MAX_SIDE && h <= IMAGE_MAX_SIDE && w * h <= IMAGE_MAX_PIXELS;
}

// ---------------------------------------------------------------- PNG read
struct PngSource {
    // The bytes stay the caller's; pos never passes size, so size - pos cannot wrap.
    const uint8_t *data;
    size_t size;
    size_t pos;
};

static void PngRead(png_structp png, png_bytep out, png_size_t n) {
    PngSource *src = (PngSource *)png_get_io_ptr(png);
    // png_error does not return here: PngError jumps out, so the copy below runs only when n bytes
    // are left.
    if (n > src->size - src->pos) png_error(png, "truncated");
    std::memcpy(out, src->data + src->pos, n);
    src->pos += n;
}

// libpng requires an error handler that never returns. The message is dropped; callers see only
// false.
static void PngError(png_structp png, png_const_charp) { png_longjmp(png, 1); }
static void PngWarning(png_structp, png_const_charp) {}

// After a failure w and h are 0, but rgba may already be sized and partly filled, so go by the
// return value. hasalpha tells that the file carries an alpha channel or a tRNS chunk, not that
// some pixel is really transparent.
bool DecodePNG(const uint8_t *data, size_t size, std::vector<uint8_t> &rgba, int &w, int &h,
               bool &hasalpha) {
    rgba.clear();
    w = h = 0;
    hasalpha = false;
    if (!data || size < 8 || png_sig_cmp(data, 0, 8) != 0) return false;

    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, PngError, PngWarning);
    if (!png) return false;
    png_infop info = png_create_info_struct(png);
    if (!info) {
        png_destroy_read_struct(&png, nullptr, nullptr);
        return false;
    }
    PngSource src = {data, size, 0};
    // Row pointers live in a plain allocation released on both paths.
    png_bytep *volatile rows = nullptr;
    // A later png_error lands here. rows is volatile because it changes after setjmp, and a plain
    // local would then have an indeterminate value; while it is still null, free does nothing.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_read_struct(&png, &info, nullptr);
        std::free(rows);
        return false;
    }
    png_set_read_fn(png, &src, PngRead);
    png_set_user_limits(png, IMAGE_MAX_SIDE, IMAGE_MAX_SIDE);
    png_read_info(png, info);

    png_uint_32 pw = png_get_image_width(png, info);
    png_uint_32 ph = png_get_image_height(png, info);
    int colortype = png_get_color_type(png, info);
    int depth = png_get_bit_depth(png, info);
    // Must come before the resize below, so that a header with huge dimensions cannot cause a huge
    // allocation.
    if (!SizeAcceptable(pw, ph)) png_error(png, "size");

    bool alpha = (colortype & PNG_COLOR_MASK_ALPHA) != 0;
    // From here to the filler, each format is brought to 8-bit RGBA: palette and grey become RGB,
    // small grey depths are expanded, and 16 bits are scaled to 8.
    if (colortype == PNG_COLOR_TYPE_PALETTE) png_set_palette_to_rgb(png);
    if (colortype == PNG_COLOR_TYPE_GRAY && depth < 8) png_set_expand_gray_1_2_4_to_8(png);
    // tRNS gives transparency to pictures whose colour type has no alpha bit, such as palette
    // ones. Setting alpha here also keeps the filler from being added as a further channel.
    if (png_get_valid(png, info, PNG_INFO_tRNS)) {
        png_set_tRNS_to_alpha(png);
        alpha = true;
    }
    if (depth == 16) png_set_scale_16(png);
    if (colortype == PNG_COLOR_TYPE_GRAY || colortype == PNG_COLOR_TYPE_GRAY_ALPHA)
        png_set_gray_to_rgb(png);
    if (!alpha) png_set_filler(png, 0xff, PNG_FILLER_AFTER);
    png_set_interlace_handling(png);
    // Applies the transformations to info; without it the row size checked next would still
    // describe the file's own format.
    png_read_update_info(png, info);
    // The row pointers are spaced pw * 4 bytes apart, so a 3 pixel row must be exactly 12 bytes or
    // libpng would write past it.
    if (png_get_rowbytes(png, info) != (size_t)pw * 4) png_error(png, "layout");

    rgba.resize((size_t)pw * ph * 4);
    rows = (png_bytep *)std::malloc(sizeof(png_bytep) * ph);
    if (!rows) png_error(png, "memory");
    for (png_uint_32 y = 0; y < ph; y++) rows[y] = rgba.data() + (size_t)y * pw * 4;
    png_read_image(png, rows);
    // The picture is complete here; whatever follows the image data is not read.
    png_destroy_read_struct(&png, &info, nullptr);
    std::free(rows);
    w = (int)pw;
    h = (int)ph;
    hasalpha = alpha;
    return true;
}

// ---------------------------------------------------------------- PNG write
static void PngWrite(png_structp png, png_bytep in, png_size_t n) {
    std::vector<uint8_t> *out = (std::vector<uint8_t> *)png_get_io_ptr(png);
    out->insert(out->end(), in, in + n);
}
static void PngFlush(png_structp) {}

// Expects rows of w * 4 bytes without padding. If libpng fails midway, out can hold the start of a
// stream although the result is false.
bool EncodePNG(const uint8_t *rgba, int w, int h, std::vector<uint8_t> &out) {
    out.clear();
    if (!rgba || w <= 0 || h <= 0) return false;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, PngError, PngWarning);
    if (!png) return false;
    png_infop info = png_create_info_struct(png);
    if (!info) {
        png_destroy_write_struct(&png, nullptr);
        return false;
    }
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_set_write_fn(png, &out, PngWrite, PngFlush);
    png_set_IHDR(png, info, (png_uint_32)w, (png_uint_32)h, 8, PNG_COLOR_TYPE_RGB_ALPHA,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (int y = 0; y < h; y++) png_write_row(png, (png_const_bytep)(rgba + (size_t)y * w * 4));
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return true;
}

// ---------------------------------------------------------------- JPEG
struct JpegError {
    // Must stay the first member: cinfo->err points to mgr, and the handlers cast that pointer
    // back to JpegError to reach jump.
    jpeg_error_mgr mgr;
    jmp_buf jump;
};

static void JpegFail(j_common_ptr cinfo) { std::longjmp(((JpegError *)cinfo->err)->jump, 1); }
// Warnings (a truncated or corrupt stream) count as damage: the picture fails.
static void JpegMessage(j_common_ptr cinfo, int level) {
    // Negative levels are warnings; the others are trace messages and are ignored.
    if (level < 0) std::longjmp(((JpegError *)cinfo->err)->jump, 1);
}
// Replaces the library's default, which prints to stderr.
static void JpegOutput(j_common_ptr) {}

bool DecodeJPEG(const uint8_t *data, size_t size, std::vector<uint8_t> &rgba, int &w, int &h) {
    rgba.clear();
    w = h = 0;
    if (!data || size < 3 || data[0] != 0xFF || data[1] != 0xD8) return false;
    jpeg_decompress_struct cinfo;
    JpegError err;
    cinfo.err = jpeg_std_error(&err.mgr);
    err.mgr.error_exit = JpegFail;
    err.mgr.emit_message = JpegMessage;
    err.mgr.output_message = JpegOutput;
    if (setjmp(err.jump)) {
        jpeg_destroy_decompress(&cinfo);
        return false;
    }
    jpeg_create_decompress(&cinfo);
    jpeg_mem_src(&cinfo, (unsigned char *)data, (unsigned long)size);
    jpeg_read_header(&cinfo, TRUE);
    if (!SizeAcceptable(cinfo.image_width, cinfo.image_height)) JpegFail((j_common_ptr)&cinfo);
    // Has to be set between reading the header and starting. Grey files then also come out with
    // three components; a colour space libjpeg cannot convert to RGB ends in JpegFail.
    cinfo.out_color_space = JCS_RGB;
    jpeg_start_decompress(&cinfo);
    if (cinfo.output_components != 3) JpegFail((j_common_ptr)&cinfo);
    unsigned ow = cinfo.output_width, oh = cinfo.output_height;
    rgba.resize((size_t)ow * oh * 4);
    // jpeg_read_scanlines advances output_scanline, so the row address is taken before the call.
    while (cinfo.output_scanline < oh) {
        // Decode in place: 3 bytes a pixel at the front of the row, then spread to 4 from the end.
        uint8_t *row = rgba.data() + (size_t)cinfo.output_scanline * ow * 4;
        JSAMPROW rp = row;
        if (jpeg_read_scanlines(&cinfo, &rp, 1) != 1) JpegFail((j_common_ptr)&cinfo);
        // With two pixels, x = 1 moves bytes 3..5 to 4..6 before x = 0 writes its alpha to byte 3.
        // Blue goes first within a pixel: copying red from 3 to 4 first would destroy the green
        // still waiting at 4.
        for (unsigned x = ow; x-- > 0;) {
            row[x * 4 + 3] = 255;
            row[x * 4 + 2] = row[x * 3 + 2];
            row[x * 4 + 1] = row[x * 3 + 1];
            row[x * 4 + 0] = row[x * 3 + 0];
        }
    }
    jpeg_finish_decompress(&cinfo);
    jpeg_destroy_decompress(&cinfo);
    w = (int)ow;
    h = (int)oh;
    return true;
}

// ---------------------------------------------------------------- ICO
static uint32_t Le32(const uint8_t *p) {
    // The casts keep the shift by 24 out of signed int, where a top byte of 128 or more would
    // overflow.
    return (uint32_t)p[0] | ((uint32_t)p[1] << 8) | ((uint32_t)p[2] << 16) | ((uint32_t)p[3] << 24);
}
static uint16_t Le16(const uint8_t *p) { return (uint16_t)(p[0] | (p[1] << 8)); }

// Reads only the first directory entry, whatever other sizes the icon holds. An entry that is not
// PNG must be an uncompressed 32-bit DIB, at most 1024 pixels a side.
bool DecodeICO(const uint8_t *data, size_t size, std::vector<uint8_t> &rgba, int &w, int &h) {
    rgba.clear();
    w = h = 0;
    // 6 bytes of file header plus one 16-byte directory entry.
    if (!data || size < 6 + 16) return false;
    if (Le16(data) != 0 || Le16(data + 2) != 1 || Le16(data + 4) < 1) return false;
    const uint8_t *e = data + 6;
    uint32_t len = Le32(e + 8), off = Le32(e + 12);
    // off is checked first so that size - off cannot wrap. 40 bytes is the smallest DIB header
    // accepted below.
    if (off > size || len > size - off || len < 40) return false;
    const uint8_t *p = data + off;
    if (len >= 8 && png_sig_cmp(p, 0, 8) == 0) {
        bool hasalpha;
        return DecodePNG(p, len, rgba, w, h, hasalpha);
    }
    // A DIB: BITMAPINFOHEADER, then bottom-up BGRA rows, then the 1-bit AND mask.
    uint32_t hdr = Le32(p);
    int32_t bw = (int32_t)Le32(p + 4), bh2 = (int32_t)Le32(p + 8);
    uint16_t bpp = Le16(p + 14);
    uint32_t compression = Le32(p + 16);
    if (hdr < 40 || hdr > len || bpp != 32 || compression != 0) return false;
    // The stored height counts picture and mask together, so a 32 pixel high icon says 64; an odd
    // value is refused.
    if (bw <= 0 || bw > 1024 || bh2 <= 0 || bh2 % 2 != 0 || bh2 / 2 > 1024) return false;
    int bh = bh2 / 2;
    size_t xorbytes = (size_t)bw * bh * 4;
    // Mask rows are padded to 32 bits: a width of 48 gives (48 + 31) / 32 = 2 words, so 8 bytes.
    size_t andstride = (((size_t)bw + 31) / 32) * 4;
    if (xorbytes > len - hdr) return false;
    const uint8_t *px = p + hdr;
    const uint8_t *mask = px + xorbytes;
    // A missing or cut-off mask is no failure; the picture just becomes opaque if its alpha is all
    // zero.
    bool hasmask = andstride * bh <= len - hdr - xorbytes;
    rgba.resize(xorbytes);
    bool anyalpha = false;
    for (int y = 0; y < bh; y++) {
        // Flips the rows: output row 0 comes from the last stored row.
        const uint8_t *src = px + (size_t)(bh - 1 - y) * bw * 4;
        uint8_t *dst = rgba.data() + (size_t)y * bw * 4;
        for (int x = 0; x < bw; x++) {
            dst[x * 4 + 0] = src[x * 4 + 2];
            dst[x * 4 + 1] = src[x * 4 + 1];
            dst[x * 4 + 2] = src[x * 4 + 0];
            dst[x * 4 + 3] = src[x * 4 + 3];
            if (src[x * 4 + 3]) anyalpha = true;
        }
    }
    // Old icons leave the alpha at zero and use the AND mask (1 = transparent).
    if (!anyalpha) {
        for (int y = 0; y < bh; y++) {
            const uint8_t *mrow = hasmask ? mask + (size_t)(bh - 1 - y) * andstride : nullptr;
            for (int x = 0; x < bw; x++) {
                // The leftmost pixel is the highest bit: x = 10 tests byte 1 with 0x80 >> 2 =
                // 0x20.
                bool clear = mrow && (mrow[x / 8] & (0x80 >> (x % 8)));
                rgba[((size_t)y * bw + x) * 4 + 3] = clear ? 0 : 255;
            }
        }
    }
    w = bw;
    h = bh;
    return true;
}
