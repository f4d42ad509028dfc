#pragma once
// A collection written into a temporary folder, byte for byte, for the checker to look at.

#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

// Relative path and bytes of one file; a path ending in '/' makes a folder instead.
using CollectionFiles = std::vector<std::pair<std::string, std::string>>;

// The title page and both manuals, which every complete collection has.
CollectionFiles OwnFiles();

CollectionFiles operator+(CollectionFiles a, const CollectionFiles &b);

class CollectionTest : public testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Writes the files into the content folder and returns its path. Names are bytes as given,
    // so that index names in Windows-1250 can have their documents.
    std::string collection(const CollectionFiles &files);

    TempFolder dir;
};
