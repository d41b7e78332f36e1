/*
 * Builds a small dialog whose texts come from the product version functions, the maker's site
 * address and Qt itself. The constructor fills one vertical layout from top to bottom and leaves
 * nothing to update later. Plain labels share one helper, while the web link alone is rich text.
 */
#include "help/dlg_about.h"

#include "foundation/core/product_version.h"
#include "help/maker_site.h"
#include "ui/toolkit/txt.h"

#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QLabel>
#include <QUrl>
#include <QVBoxLayout>

namespace kelvora {

namespace {

// Texts are looked up under the class name without the namespace: the context the
// translation files hold.
struct DlgAboutText {
    Q_DECLARE_TR_FUNCTIONS(DlgAbout)
};

// Without the fixed format QLabel would guess it from the text, and a name that looks like markup
// would be rendered as such.
QLabel* plainLabel(const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setTextFormat(Qt::PlainText);
    return label;
}

} // namespace

QString DlgAbout::versionText()
{
    // Both values go into a single arg call, so a percent sign in the first one cannot be taken
    // for the place of the second.
    return DlgAboutText::tr("Version %1 (revision: %2)")
        .arg(QString::fromStdString(ProductVersion::current().toString()), QString::fromStdString(buildNumberText()));
}

DlgAbout::DlgAbout(QWidget* parent) : QDialog(parent)
{
    const QString product = QString::fromStdString(productName());
    setWindowTitle(DlgAboutText::tr("About %1").arg(product));
    setObjectName(QStringLiteral("DlgAbout"));

    auto* layout = new QVBoxLayout(this);
    QLabel* name = plainLabel(product, this);
    name->setObjectName(QStringLiteral("labelProduct"));
    // The font is a copy, so the change reaches the label only through setFont. A 10 point font
    // becomes 15 point bold.
    QFont big = name->font();
    big.setBold(true);
    big.setPointSizeF(big.pointSizeF() * 1.5);
    name->setFont(big);
    layout->addWidget(name);

    QLabel* version = plainLabel(versionText(), this);
    version->setObjectName(QStringLiteral("labelVersion"));
    version->setTextInteractionFlags(Qt::TextSelectableByMouse);
    layout->addWidget(version);
    layout->addWidget(
        plainLabel(DlgAboutText::tr("Copyright %1").arg(QString::fromStdString(organizationName())), this));

    // The link is made from the host alone and the full address; both are escaped because they end
    // up inside HTML.
    const QString site = makerSiteAddress();
    auto* web = new QLabel(
        ::Txt::getHtmlLink(QUrl(site).host().toHtmlEscaped(), site.toHtmlEscaped(), QStringLiteral("#0066cc")), this);
    web->setObjectName(QStringLiteral("labelWeb"));
    web->setTextFormat(Qt::RichText);
    web->setOpenExternalLinks(true);
    layout->addWidget(web);
    // The first number is fixed when the program is compiled and the second comes from the library
    // loaded now, so they can differ.
    layout->addWidget(plainLabel(DlgAboutText::tr("Built with Qt %1, running on Qt %2")
                                     .arg(QString::fromLatin1(QT_VERSION_STR), QString::fromLatin1(qVersion())),
                                 this));

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    layout->addWidget(buttons);
    // Ties the dialog to its size hint: it grows with longer translations, and the user cannot
    // resize it.
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

} // namespace kelvora
