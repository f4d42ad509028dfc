# A cumulus grows through a summer morning, from a small flat heap into a towering cloud.
BEGIN {
    frames = 40
    base = 150                       # the condensation level: every puff is cut flat here
    # puffs of the cloud: offset from the centre, height above the base, radius, moment it appears
    n = split("0 8 22 0.00|-24 5 16 0.05|23 6 18 0.08|-10 22 20 0.18|13 24 21 0.24|" \
              "-42 7 15 0.30|42 8 16 0.34|0 42 24 0.42|-20 54 19 0.52|18 60 21 0.58|" \
              "0 78 22 0.66|-12 96 17 0.76|12 104 18 0.82|0 118 15 0.90|" \
              "-26 40 17 0.46|26 46 18 0.50|-20 74 15 0.70|20 80 16 0.72|-30 20 16 0.36|30 24 16 0.40", puff, "|")
    for (i = 0; i < frames; i++) {
        t = i / (frames - 1)
        f = frame_file(i)
        svg_begin(f)
        print "<defs>" > f
        print "<linearGradient id=\"sky\" x1=\"0\" y1=\"0\" x2=\"0\" y2=\"1\"><stop offset=\"0\" stop-color=\"#2d6cad\"/><stop offset=\"1\" stop-color=\"#a9cdea\"/></linearGradient>" > f
        printf "<linearGradient id=\"body\" gradientUnits=\"userSpaceOnUse\" x1=\"0\" y1=\"%d\" x2=\"0\" y2=\"%d\"><stop offset=\"0\" stop-color=\"#ffffff\"/><stop offset=\".6\" stop-color=\"#eef2f6\"/><stop offset=\"1\" stop-color=\"#8fa3b8\"/></linearGradient>\n", base - 135, base > f
        printf "<clipPath id=\"flat\"><rect x=\"0\" y=\"0\" width=\"320\" height=\"%d\"/></clipPath>\n", base > f
        fluff_filter(f, "fluff", "0.06", "8")
        print "</defs>" > f
        print "<rect width=\"320\" height=\"240\" fill=\"url(#sky)\"/>" > f
        # the Sun climbs towards noon
        printf "<circle cx=\"%.1f\" cy=\"%.1f\" r=\"13\" fill=\"#fff6c8\"/>\n", lerp(40, 70, t), lerp(70, 34, t) > f
        # the cloud drifts slowly with the wind
        cx = lerp(150, 176, t)
        print "<g filter=\"url(#fluff)\" clip-path=\"url(#flat)\" fill=\"url(#body)\">" > f
        for (k = 1; k <= n; k++) {
            split(puff[k], p, " ")
            grow = smooth((t - p[4]) / 0.14)
            if (grow <= 0) continue
            printf "<circle cx=\"%.1f\" cy=\"%.1f\" r=\"%.1f\"/>\n", cx + p[1], base - p[2] * grow - 2, p[3] * grow > f
        }
        print "</g>" > f
        # fields below
        print "<path d=\"M0 172 C 80 166, 200 176, 320 168 L 320 240 L 0 240 Z\" fill=\"#86a860\"/>" > f
        print "<path d=\"M120 176 C 160 174, 200 178, 240 175 L 250 206 L 110 206 Z\" fill=\"#8a6a48\"/>" > f
        print "<path d=\"M0 196 C 100 190, 220 200, 320 192 L 320 240 L 0 240 Z\" fill=\"#6b8f45\"/>" > f
        # a clock shows the hours passing
        minutes = int(t * 180)
        printf "<text x=\"300\" y=\"22\" text-anchor=\"end\" font-size=\"13\" font-weight=\"bold\" fill=\"#ffffff\">%d:%02d</text>\n", 10 + int(minutes / 60), minutes % 60 > f
        caption(f, "Kupa roste během dopoledne", "A cumulus grows through the morning")
        svg_end(f)
    }
}
