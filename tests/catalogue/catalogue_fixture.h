#pragma once
// A program folder in a temporary directory: AppPath points at it, documents go into data/.

#include "catalogue/content_tree.h"
#include "catalogue/doc_paths.h"
#include "catalogue/toc_loader.h"
#include "core/support_unit.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

class CatalogueTest : public testing::Test {
protected:
    void SetUp() override
    {
        ResetGlobals();
        SetContentFolder("");
        AppPath = dir.path();
    }
    void TearDown() override { ResetGlobals(); }

    void documents(std::initializer_list<const char *> names)
    {
        for (const char *name : names)
            dir.write(std::string("data/") + name, "<p>x</p>");
    }
    bool load(const std::string &toc)
    {
        dir.write("data/toc.txt", toc);
        return LoadTOC(tree, AppPath + "data/" + TocFile);
    }
    // The tree as "depth:caption" in pre-order, the shape every placement test compares.
    std::string shape() const
    {
        std::string out;
        for (int i = 0; i < tree.Count(); ++i) {
            const ContentNode *n = tree.GetNodeFromIndex(i);
            out += (out.empty() ? "" : " ") + std::to_string(n->Depth()) + ":" +
                   n->Text().toStdString();
        }
        return out;
    }

    TempFolder dir;
    ContentTree tree;
};
