/*
 * Lays out a fixed-size window with icon, version text and licence notice, and closes it on its
 * button. The constructor makes the labels first and calls FormCreate last, because that puts the
 * icon into the logo label.
 */
#include "ui/dialogs/version_form.h"

#include "resources/application_icon.h"
#include "zwirnel_version.h"

#include <QLabel>
#include <QPushButton>

namespace zwirnel {

namespace {

constexpr int kLogoSize = 32;  // the size of a standard program icon

// The parent owns the label and deletes it along with itself.
QLabel* MakeLabel(QWidget* parent, const char* name, const QString& text, QRect place)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    label->setGeometry(place);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    return label;
}

}  // namespace

TVersionForm::TVersionForm(QWidget* parent) : TTntSubForm(parent)
{
    MakeFixedDialog("VersionForm", QStringLiteral("Version"), {362, 191});

    Logo = MakeLabel(this, "Logo", {}, QRect(24, 24, kLogoSize, kLogoSize));
    // ZWIRNEL_VERSION has to be a string literal, as it is joined to its neighbours at compile
    // time.
    InfoLabel =
        MakeLabel(this, "InfoLabel",
                  QStringLiteral("Zwirnel v" ZWIRNEL_VERSION "\n© 2008 Q57. Alle Rechte vorbehalten.\n"
                                 "Letzte Änderung, 06.02.2008"),
                  QRect(70, 24, 265, 49));
    NoticeLabel = MakeLabel(this, "NoticeLabel",
                            QStringLiteral("Zwirnel ist kostenlos. Es darf unverändert und ohne Entgelt "
                                           "weitergegeben werden; die Nutzung geschieht auf eigene Gefahr."),
                            QRect(24, 80, 321, 50));
    NoticeLabel->setWordWrap(true);

    Button = AddOkButton("Button", {140, 145});
    connect(Button, &QPushButton::clicked, this, &TVersionForm::CloseClick);

    FormCreate();
}

void TVersionForm::FormCreate()
{
    // The icon may yield a pixmap smaller than the 32 × 32 asked for; the label then shrinks to
    // it.
    Logo->setPixmap(ApplicationIcon().pixmap(kLogoSize, kLogoSize));
    Logo->adjustSize();
}

void TVersionForm::CloseClick()
{
    close();
}

}  // namespace zwirnel
