// The about box names the release and its revision as users quote them in a problem report.

#include "foundation/core/product_version.h"
#include "help/dlg_about.h"

#include <QLabel>

#include <gtest/gtest.h>

namespace kelvora {
namespace {

TEST(DlgAbout, ShowsProductReleaseAndRevision)
{
    DlgAbout dialog;
    const auto* product = dialog.findChild<QLabel*>("labelProduct");
    const auto* version = dialog.findChild<QLabel*>("labelVersion");
    ASSERT_TRUE(product && version);
    EXPECT_EQ(product->text(), "Kelvora");
    EXPECT_EQ(version->text(), "Version " + QString::fromStdString(ProductVersion::current().toString())
                                   + " (revision: " + QString::fromStdString(buildNumberText()) + ")");
    EXPECT_EQ(dialog.windowTitle(), "About Kelvora");
}

} // namespace
} // namespace kelvora
