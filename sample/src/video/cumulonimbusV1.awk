# A storm cloud grows up to the tropopause and its top spreads out into an anvil.
BEGIN {
    frames = 40
    base = 176
    tropo = 40                       # height of the tropopause in the frame
    n = split("0 10 26 0.00|-30 6 20 0.00|30 8 22 0.02|-56 6 16 0.08|58 7 17 0.10|" \
              "-16 34 26 0.08|18 38 26 0.12|-34 28 18 0.16|36 30 19 0.18|" \
              "0 62 26 0.18|-22 72 20 0.24|20 80 22 0.28|0 98 22 0.34|-14 112 18 0.40|12 118 19 0.44|" \
              "-30 56 18 0.22|32 60 18 0.26|-26 92 16 0.36|26 96 17 0.38", puff, "|")
    for (i = 0; i < frames; i++) {
        t = i / (frames - 1)
        f = frame_file(i)
        svg_begin(f)
        print "<defs>" > f
        print "<linearGradient id=\"sky\" x1=\"0\" y1=\"0\" x2=\"0\" y2=\"1\"><stop offset=\"0\" stop-color=\"#2f5f93\"/><stop offset=\"1\" stop-color=\"#a4c3dc\"/></linearGradient>" > f
        printf "<linearGradient id=\"body\" gradientUnits=\"userSpaceOnUse\" x1=\"0\" y1=\"%d\" x2=\"0\" y2=\"%d\"><stop offset=\"0\" stop-color=\"#ffffff\"/><stop offset=\".5\" stop-color=\"#dfe5eb\"/><stop offset=\"1\" stop-color=\"#4f5b69\"/></linearGradient>\n", tropo, base > f
        printf "<clipPath id=\"flat\"><rect x=\"0\" y=\"%d\" width=\"320\" height=\"%d\"/></clipPath>\n", tropo + 6, base - tropo - 6 > f
        fluff_filter(f, "fluff", "0.05", "10")
        print "</defs>" > f
        print "<rect width=\"320\" height=\"240\" fill=\"url(#sky)\"/>" > f
        printf "<line x1=\"0\" y1=\"%d\" x2=\"320\" y2=\"%d\" stroke=\"#ffffff\" stroke-opacity=\".6\" stroke-dasharray=\"6 4\"/>\n", tropo, tropo > f
        printf "<text x=\"6\" y=\"%d\" font-size=\"10\" fill=\"#ffffff\" opacity=\".85\">tropopauza · tropopause</text>\n", tropo - 5 > f
        cx = 120
        # the tower: puffs appear one above another; none passes the tropopause
        print "<g filter=\"url(#fluff)\" clip-path=\"url(#flat)\" fill=\"url(#body)\">" > f
        for (k = 1; k <= n; k++) {
            split(puff[k], p, " ")
            grow = smooth((t - p[4]) / 0.12)
            if (grow <= 0) continue
            printf "<circle cx=\"%.1f\" cy=\"%.1f\" r=\"%.1f\"/>\n", cx + p[1], base - p[2] * grow - 4, p[3] * grow > f
        }
        print "</g>" > f
        # the anvil spreads downwind once the top has reached the tropopause
        a = smooth((t - 0.5) / 0.5)
        if (a > 0) {
            left = cx - 20 - 30 * a
            right = cx + 20 + 170 * a
            printf "<path filter=\"url(#fluff)\" fill=\"#f4f7fa\" d=\"M%.1f %d C %.1f %d, %.1f %d, %.1f %d C %.1f %d, %.1f %d, %.1f %d Z\"/>\n", \
                   left, tropo + 10, left + 20, tropo, right - 40, tropo, right, tropo + 4, \
                   right - 50, tropo + 16 + 10 * a, left + 30, tropo + 24 + 8 * a, left, tropo + 10 > f
        }
        # rain begins under the mature storm
        if (t > 0.55) {
            printf "<path d=\"M%d %d L %d %d L %d 200 L %d 200 Z\" fill=\"#5d6875\" opacity=\"%.2f\"/>\n", cx - 30, base, cx + 30, base, cx + 36, cx - 34, 0.6 * smooth((t - 0.55) / 0.2) > f
        }
        print "<path d=\"M0 196 C 100 190, 220 200, 320 192 L 320 240 L 0 240 Z\" fill=\"#5d7a4c\"/>" > f
        caption(f, "Bouřka narazí na tropopauzu a rozlije se v kovadlinu", "The storm meets the tropopause and spreads into an anvil")
        svg_end(f)
    }
}
