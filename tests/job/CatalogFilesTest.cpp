#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <string>

#include "job/com/DataMngr.h"

// Every item the catalog offers opens a file that the application's own build target makes
// (./run.sh builds only that target, so an item outside it does nothing after ./run.sh).
TEST(CatalogFiles, EveryItemsFileIsMadeByTheApplicationTarget) {
    std::ifstream in(TQ_APP_FILES);
    ASSERT_TRUE(in) << TQ_APP_FILES;
    std::set<std::string> made;
    for (std::string line; std::getline(in, line);)
        if (!line.empty()) made.insert(line);

    DataMngr::init();
    int items = 0;
    for (const auto& book : DataMngr::arrBookInfo)
        for (const auto& lesson : book->arrLssnInfo)
            for (const auto& item : lesson->arrCntt) {
                ++items;
                const std::string folder =
                    item->cnttTp == DataMngr::CNTTTP_EXTERNAL_MOVIE ? "extern_resource" : "resource";
                EXPECT_TRUE(made.contains(folder + item->link)) << book->htmlNm << ": " << folder + item->link;
            }
    EXPECT_GT(items, 0);
}
