# Lightning, and how far away the storm is: count the seconds until the thunder, divide by three.
BEGIN {
    frames = 40
    flash = 2                        # the frame of the flash; thunder comes 3 s (30 frames) later
    for (i = 0; i < frames; i++) {
        f = frame_file(i)
        lit = (i == flash || i == flash + 1 || i == flash + 3)
        svg_begin(f)
        print "<defs>" > f
        printf "<linearGradient id=\"sky\" x1=\"0\" y1=\"0\" x2=\"0\" y2=\"1\"><stop offset=\"0\" stop-color=\"%s\"/><stop offset=\"1\" stop-color=\"%s\"/></linearGradient>\n", lit ? "#8d98a8" : "#2c333d", lit ? "#c9d0da" : "#58616c" > f
        fluff_filter(f, "fluff", "0.03", "18")
        print "<filter id=\"glow\" x=\"-50%\" y=\"-50%\" width=\"200%\" height=\"200%\"><feGaussianBlur stdDeviation=\"3\" result=\"b\"/><feMerge><feMergeNode in=\"b\"/><feMergeNode in=\"SourceGraphic\"/></feMerge></filter>" > f
        print "</defs>" > f
        print "<rect width=\"320\" height=\"240\" fill=\"url(#sky)\"/>" > f
        # the dark base of the storm cloud
        printf "<g filter=\"url(#fluff)\" fill=\"%s\">", lit ? "#6b7585" : "#1f252d" > f
        print "<ellipse cx=\"60\" cy=\"30\" rx=\"90\" ry=\"40\"/><ellipse cx=\"170\" cy=\"20\" rx=\"110\" ry=\"45\"/><ellipse cx=\"290\" cy=\"34\" rx=\"90\" ry=\"42\"/></g>" > f
        # rain streaks falling, shifted a little every frame
        printf "<g stroke=\"#9aa6b3\" stroke-width=\"1\" opacity=\".55\">" > f
        for (k = 0; k < 36; k++) {
            x = (k * 53) % 330
            y = 50 + ((k * 37 + i * 14) % 130)
            printf "<line x1=\"%d\" y1=\"%d\" x2=\"%d\" y2=\"%d\"/>", x, y, x - 3, y + 12 > f
        }
        print "</g>" > f
        if (lit) {
            print "<path filter=\"url(#glow)\" fill=\"none\" stroke=\"#fffbe6\" stroke-width=\"2.5\" stroke-linejoin=\"round\" d=\"M200 48 L 188 84 L 204 90 L 184 130 L 198 134 L 176 176\"/>" > f
        }
        print "<path d=\"M0 176 C 80 170, 200 180, 320 172 L 320 240 L 0 240 Z\" fill=\"" (lit ? "#5f7650" : "#2e3a2a") "\"/>" > f
        # the count from flash to thunder
        s = int((i - flash) / 10)
        if (i > flash + 4 && i < flash + 30) {
            printf "<text x=\"160\" y=\"120\" text-anchor=\"middle\" font-size=\"34\" font-weight=\"bold\" fill=\"#ffffff\" opacity=\".9\">%d s</text>\n", s + 1 > f
        }
        if (i >= flash + 30) {
            print "<text x=\"160\" y=\"112\" text-anchor=\"middle\" font-size=\"24\" font-weight=\"bold\" fill=\"#ffd98a\">hrom! · thunder!</text>" > f
            print "<text x=\"160\" y=\"140\" text-anchor=\"middle\" font-size=\"16\" fill=\"#ffffff\">3 s : 3 ≈ 1 km</text>" > f
        }
        caption(f, "Od blesku k hromu: sekundy děleno třemi = km", "From flash to thunder: seconds divided by three = km")
        svg_end(f)
    }
}
