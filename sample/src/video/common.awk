# Helpers shared by the frame generators. Each generator writes one SVG file per frame into
# the folder given as -v dir=..., 320 x 240 pixels, to be joined into a video at 10 frames/s.

function clamp(x, lo, hi) { return x < lo ? lo : (x > hi ? hi : x) }

# Eases a 0..1 progress so that motion starts and ends gently.
function smooth(x) { x = clamp(x, 0, 1); return x * x * (3 - 2 * x) }

function lerp(a, b, t) { return a + (b - a) * t }

function frame_file(i) { return sprintf("%s/f%03d.svg", dir, i) }

function svg_begin(f) {
    print "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"320\" height=\"240\" viewBox=\"0 0 320 240\"" \
          " font-family=\"DejaVu Sans, sans-serif\">" > f
}

function svg_end(f) {
    print "</svg>" > f
    close(f)
}

# Soft, slightly ragged cloud edges; the noise stays put while clouds move, so they seem to boil.
function fluff_filter(f, id, freq, scale) {
    printf "<filter id=\"%s\" x=\"-20%%\" y=\"-20%%\" width=\"140%%\" height=\"140%%\">" \
           "<feTurbulence type=\"fractalNoise\" baseFrequency=\"%s\" numOctaves=\"3\" seed=\"5\" result=\"n\"/>" \
           "<feDisplacementMap in=\"SourceGraphic\" in2=\"n\" scale=\"%s\" xChannelSelector=\"R\" yChannelSelector=\"G\" result=\"d\"/>" \
           "<feGaussianBlur in=\"d\" stdDeviation=\".6\"/></filter>\n", id, freq, scale > f
}

# A two-line bilingual caption on a translucent band at the bottom of the frame.
function caption(f, cz, en) {
    print "<rect x=\"0\" y=\"206\" width=\"320\" height=\"34\" fill=\"#0d1b2a\" opacity=\".55\"/>" > f
    printf "<text x=\"160\" y=\"220\" text-anchor=\"middle\" font-size=\"11\" fill=\"#ffffff\">%s</text>\n", cz > f
    printf "<text x=\"160\" y=\"234\" text-anchor=\"middle\" font-size=\"10\" font-style=\"italic\" fill=\"#d6e2ee\">%s</text>\n", en > f
}
