#!/usr/bin/env python3
"""Makes an orvik collection of a real bilingual manual and a known-item query set over it.

The manual is the GIMP user manual in Czech and English as Debian ships it (gimp-help-cs,
gimp-help-en: HTML under /usr/share/gimp/2.0/help/{cs,en}). The table of contents follows the
manual's own tree (gimp-help.xml: every item that is a page of its own, under the nearest item
that is a page; levels below the fifth go to the fifth); a topic's Czech and English description
pages are the two languages' pages of the same file name.

Queries are drawn with a fixed seed, per language, of four kinds, each naming the one topic a
reader is after:
  heading  the words of a topic's caption (a caption no other topic of the language shares), in
           Czech half of them typed without diacritics;
  prefix   the first five or six letters of a caption word of six letters or more, with the
           caption's other words whole;
  phrase   three to five consecutive words of a paragraph of the page's own text (not a link, a
           heading or the navigation), a run no other page holds;
  form     a caption word in another form found in the manual's own text, made by the language's
           inflections (Czech: vrstva/vrstvy/vrstvách; English: add/added/adding) — rules of this
           script, not the stemmers the program uses; in Czech only words the Czech caption does
           not share with the English one.

usage: make-manual.py HELP_ROOT OUT_FOLDER [QUERIES_PER_KIND [TOPICS]]
Writes OUT_FOLDER/data/ (toc.txt, pages, images) and OUT_FOLDER/queries.tsv
(language, kind, query, index name). With TOPICS, also OUT_FOLDER/large/data/: the manual's topics
again and again up to TOPICS topics (captions numbered, pages hard links to the manual's), for
query times at that size with pages as large as a real manual's.
"""
import html.parser
import os
import random
import re
import shutil
import sys
import unicodedata
import xml.etree.ElementTree as ET

SEED = 26


def fold(text):
    text = unicodedata.normalize("NFKD", text.lower())
    return "".join(c for c in text if not unicodedata.combining(c))


def words_of(text):
    return re.findall(r"\w+", text)


class PageText(html.parser.HTMLParser):
    """The paragraphs of a page's own text: <p> outside links, navigation and headers."""

    SKIP = {"script", "style", "head", "title"}

    def __init__(self):
        super().__init__(convert_charrefs=True)
        self.stack = []
        self.paragraphs = []
        self.current = None
        self.all_text = []
        self.in_nav = 0
        self.in_link = 0

    def handle_starttag(self, tag, attrs):
        classes = dict(attrs).get("class", "") or ""
        self.stack.append(tag)
        if tag == "div" and ("navheader" in classes or "navfooter" in classes):
            self.in_nav = len(self.stack)
        if tag == "a":
            self.in_link += 1
        if tag == "p" and not self.in_nav:
            self.current = []

    def handle_endtag(self, tag):
        while self.stack:
            top = self.stack.pop()
            if self.in_nav and len(self.stack) < self.in_nav:
                self.in_nav = 0
            if top == "a":
                self.in_link = max(0, self.in_link - 1)
            if top == "p" and self.current is not None:
                self.paragraphs.append(" ".join("".join(self.current).split()))
                self.current = None
            if top == tag:
                break

    def handle_data(self, data):
        if any(t in self.SKIP for t in self.stack):
            return
        self.all_text.append(data)
        if self.current is not None and not self.in_link:
            self.current.append(data)
        elif self.current is not None:
            self.current.append(" \x00 ")  # a link breaks the run of own text


def page_tree(root, lang):
    """Items that are pages, in the manual's order: (id, file, title, parent page id)."""
    tree = ET.parse(os.path.join(root, lang, "gimp-help.xml"))
    items = tree.getroot().findall("help-item")
    by_id = {i.get("id"): i for i in items}
    pages = []
    for item in items:
        ref = item.get("ref", "")
        if "#" in ref or not ref.endswith(".html"):
            continue
        parent = item.get("parent", "")
        while parent and "#" in by_id.get(parent, item).get("ref", "#"):
            parent = by_id[parent].get("parent", "") if parent in by_id else ""
        pages.append((item.get("id"), ref, item.get("title", ""), parent))
    return pages


def clean_caption(title):
    # "3.2. Layer Masks" → "Layer Masks"; "I. Getting Started" → "Getting Started"
    title = re.sub(r"^\s*([0-9]+\.)+\s*|^\s*[IVXLC]+\.\s+|^\s*[A-Z]\.\s+", "", title)
    title = re.sub(r"^(Appendix|Dodatek|Příloha)\s+[A-Z]\.\s*", "", title)
    return " ".join(title.replace("\t", " ").split())


def index_name(ref):
    return re.sub(r"[^A-Za-z0-9_-]", "_", ref[:-5])


def make_collection(root, out):
    en = page_tree(root, "en")
    cs = {ref: title for _, ref, title, _ in page_tree(root, "cs")}
    data = os.path.join(out, "data")
    if os.path.exists(data):
        shutil.rmtree(data)
    os.makedirs(data)
    depth = {}
    file_of = {}
    topics = []
    for pid, ref, title, parent in en:
        if not os.path.exists(os.path.join(root, "cs", ref)):
            continue
        level = min(5, depth.get(parent, 0) + 1)
        depth[pid] = level
        name = index_name(ref)
        if name in file_of.values():
            continue
        file_of[pid] = name
        topics.append((level, name, clean_caption(cs.get(ref, title)) or name,
                       clean_caption(title) or name, ref))
    lines = ["% GIMP user manual (gimp-help-cs, gimp-help-en) as an orvik collection"]
    for level, name, czech, english, ref in topics:
        lines.append("%d\t%s\t%s\t%s" % (level * 10, name, czech, english))
        shutil.copyfile(os.path.join(root, "cs", ref), os.path.join(data, name + "CZ0.html"))
        shutil.copyfile(os.path.join(root, "en", ref), os.path.join(data, name + "EN0.html"))
    with open(os.path.join(data, "toc.txt"), "wb") as toc:
        toc.write(("\r\n".join(lines) + "\r\n").encode("cp1250", errors="replace"))
    with open(os.path.join(data, "title.html"), "w", encoding="utf-8") as title:
        title.write("<!DOCTYPE html><html><head><meta charset=\"utf-8\"><title>GIMP</title>"
                    "</head><body><h1>GNU Image Manipulation Program</h1><p>Uživatelská "
                    "příručka · User Manual (gimp-help-cs, gimp-help-en)</p></body></html>\n")
    # The pictures, so that pages show as in the manual (the links stay as the manual has them).
    for lang in ("cs", "en"):
        images = os.path.join(root, lang, "images")
        if os.path.isdir(images) and not os.path.exists(os.path.join(data, "images")):
            shutil.copytree(images, os.path.join(data, "images"))
    return topics


# Inflections only (no derived words): per paradigm, the ending of the form in the caption and
# the endings of its other forms.
CZECH_PARADIGMS = [
    ("a", ["y", "u", "ou", "e", "ě", "ách", "ami", "ám"]),          # vrstva
    ("", ["u", "y", "ů", "em", "e", "ech", "ům", "ovi", "a", "y"]),  # nástroj
    ("o", ["a", "u", "em", "ech", "ům"]),                            # okno
    ("í", ["ím", "ích", "ími"]),                                      # nastavení
    ("ý", ["é", "á", "ého", "ému", "ým", "ých", "í"]),               # barevný
    ("e", ["i", "í", "ích", "emi"]),                                  # tabulce
]
ENGLISH_PARADIGMS = [
    ("", ["s", "es", "ed", "ing", "d"]),
    ("e", ["es", "ed", "ing"]),
    ("s", ["", "ed", "ing"]),
    ("ing", ["", "e", "ed", "s", "es"]),
    ("ed", ["", "e", "ing", "s"]),
    ("y", ["ies", "ied"]),
    ("ies", ["y"]),
]


def other_forms(word, lang, vocabulary):
    """Inflected forms of word, by the language's endings, that the manual's own text holds."""
    lower = word.lower()
    forms = set()
    for ending, others in (CZECH_PARADIGMS if lang == "cs" else ENGLISH_PARADIGMS):
        if not lower.endswith(ending) or len(lower) - len(ending) < 3:
            continue
        base = lower[: len(lower) - len(ending)]
        if not ending and lang == "cs" and base[-1] in "aeiouyáéíóúůýě":
            continue
        for other in others:
            form = base + other
            if fold(form) != fold(lower) and form in vocabulary:
                forms.add(form)
    return sorted(forms)


def make_queries(root, out, topics, per_kind):
    rng = random.Random(SEED)
    queries = []
    for lang, col in (("cs", 2), ("en", 3)):
        suffix = "CZ0.html" if lang == "cs" else "EN0.html"
        texts, paragraphs = {}, {}
        vocabulary = set()
        for t in topics:
            parser = PageText()
            with open(os.path.join(out, "data", t[1] + suffix), encoding="utf-8",
                      errors="replace") as f:
                parser.feed(f.read())
            texts[t[1]] = fold(" ".join(" ".join(parser.all_text).split()))
            paragraphs[t[1]] = parser.paragraphs
            vocabulary.update(w.lower() for w in words_of(" ".join(parser.all_text)))
        captions = {}
        for t in topics:
            captions.setdefault(fold(" ".join(words_of(t[col]))), []).append(t[1])
        unique = [t for t in topics if len(captions[fold(" ".join(words_of(t[col])))]) == 1
                  and len(words_of(t[col])) >= 1]
        language = "cs" if lang == "cs" else "en"

        heading = rng.sample(unique, min(per_kind, len(unique)))
        for i, t in enumerate(heading):
            q = " ".join(words_of(t[col]))
            if lang == "cs" and i % 2 == 1:
                q = fold(q)
            queries.append((language, "heading", q, t[1]))

        long_word = [t for t in unique if any(len(w) >= 6 for w in words_of(t[col]))]
        for t in rng.sample(long_word, min(per_kind, len(long_word))):
            ws = words_of(t[col])
            cut = rng.choice([i for i, w in enumerate(ws) if len(w) >= 6])
            ws[cut] = ws[cut][: rng.choice([5, 6])]
            queries.append((language, "prefix", " ".join(ws), t[1]))

        phrase_made = 0
        order = list(topics)
        rng.shuffle(order)
        for t in order:
            if phrase_made == per_kind:
                break
            runs = []
            for p in paragraphs[t[1]]:
                for part in p.split("\x00"):
                    ws = words_of(part)
                    if len(ws) >= 5:
                        runs.append(ws)
            if not runs:
                continue
            ws = rng.choice(runs)
            n = rng.randint(3, 5)
            start = rng.randint(0, len(ws) - n)
            q = " ".join(ws[start:start + n])
            needle = " " + fold(q) + " "
            holders = [k for k, v in texts.items() if needle in " " + " ".join(words_of(v)) + " "]
            if holders != [t[1]]:
                continue
            queries.append((language, "phrase", q, t[1]))
            phrase_made += 1

        form_made = 0
        order = list(unique)
        rng.shuffle(order)
        for t in order:
            if form_made == per_kind:
                break
            ws = words_of(t[col])
            # In Czech only words of the caption's own language (the Czech manual leaves some
            # captions in English).
            foreign = set(fold(w) for w in words_of(t[3])) if lang == "cs" else set()
            candidates = [(i, f) for i, w in enumerate(ws) if len(w) >= 4
                          and fold(w) not in foreign
                          for f in other_forms(w, lang, vocabulary)]
            if not candidates:
                continue
            i, f = rng.choice(candidates)
            ws[i] = f
            queries.append((language, "form", " ".join(ws), t[1]))
            form_made += 1
    with open(os.path.join(out, "queries.tsv"), "w", encoding="utf-8") as f:
        for q in queries:
            f.write("\t".join(q) + "\n")
    return queries


def make_large(out, topics, count):
    data = os.path.join(out, "large", "data")
    if os.path.exists(data):
        shutil.rmtree(data)
    os.makedirs(data)
    lines = ["% the GIMP manual's topics again and again"]
    made = 0
    copy = 0
    while made < count:
        copy += 1
        lines.append("10\tnone\tKopie %d\tCopy %d" % (copy, copy))
        made += 1
        for level, name, czech, english, _ in topics:
            if made == count:
                break
            level = min(5, level + 1)
            copied = "%s-%d" % (name, copy)
            lines.append("%d\t%s\t%s %d\t%s %d" % (level * 10, copied, czech, copy, english, copy))
            for lang in ("CZ0.html", "EN0.html"):
                os.link(os.path.join(out, "data", name + lang), os.path.join(data, copied + lang))
            made += 1
    with open(os.path.join(data, "toc.txt"), "wb") as toc:
        toc.write(("\r\n".join(lines) + "\r\n").encode("cp1250", errors="replace"))


def main():
    if len(sys.argv) < 3:
        sys.exit(__doc__)
    root, out = sys.argv[1], sys.argv[2]
    per_kind = int(sys.argv[3]) if len(sys.argv) > 3 else 60
    topics = make_collection(root, out)
    queries = make_queries(root, out, topics, per_kind)
    print("%d topics, %d queries in %s" % (len(topics), len(queries), out))
    if len(sys.argv) > 4:
        make_large(out, topics, int(sys.argv[4]))
        print("%s topics in %s" % (sys.argv[4], os.path.join(out, "large")))


if __name__ == "__main__":
    main()
