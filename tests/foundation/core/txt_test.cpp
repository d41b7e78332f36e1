/*
 * Pins the fixed texts that Txt returns for status, caption and load result codes, comparing whole
 * strings so that wording, punctuation and the %s placeholder all count.
 */
#include "foundation/core/txt.h"

#include <gtest/gtest.h>

#include <string>

namespace kelvora {
namespace {

TEST(Txt, VectorTexts)
{
    EXPECT_EQ(std::string(Txt::progressStatus(Txt::ReadingVectorFile)), "Reading from vector file\n'%s'");
    EXPECT_EQ(std::string(Txt::progressStatus(Txt::ProcessingVectorData)), "Processing vector data...");
    EXPECT_EQ(std::string(Txt::progressCaption(Txt::ExportingSimulation)), "Exporting...");
    EXPECT_EQ(std::string(Txt::vectorLoadResultText(8)), "File formatting error.");
    EXPECT_EQ(std::string(Txt::vectorLoadResultText(9)),
              "This vector file is empty (or the entities in this file are not supported).");
    // A code without a text, 5 here and 99 below, must give an empty string.
    EXPECT_EQ(std::string(Txt::vectorLoadResultText(5)), "");
    EXPECT_EQ(std::string(Txt::progressStatus(99)), "");
}

} // namespace
} // namespace kelvora
