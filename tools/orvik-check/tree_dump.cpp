/*
 * Writes a content tree as tab-separated text by walking its flat index from 0 to Count() - 1.
 */
#include "orvik-check/tree_dump.h"

#include "catalogue/content_tree.h"
#include "platform/win1250.h"

#include <ostream>

void DumpTree(const ContentTree &tree, std::ostream &out)
{
    const int count = tree.Count();
    for (int i = 0; i < count; ++i) {
        const ContentNode *node = tree.GetNodeFromIndex(i);
        const TNodeRecord &r = *node->Data();
        // IndexName is decoded from Windows-1250 first; the captions only need toStdString().
        out << node->Depth() << '\t' << DecodeWindows1250(r.IndexName).toStdString() << '\t'
            << r.DocsD << '\t' << r.DocsI << '\t' << r.DocsV << '\t' << r.CaptionCZ.toStdString()
            << '\t' << r.CaptionEN.toStdString() << '\n';
    }
}
