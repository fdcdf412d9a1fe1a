/*
 * Shows real message boxes for several style flags and checks their text, caption, icon, buttons
 * and returned answer. A ModalAnswerer reads and closes each box from its timer while
 * ShowMessageBox is still waiting.
 */
#include "common/shell/message_box.h"

#include "answer_modal.h"

#include <QMessageBox>
#include <QPushButton>

#include <gtest/gtest.h>

namespace zwirnel {
namespace {

using test::ModalAnswerer;

TEST(ShowMessageBoxTest, MapsStyleBitsAndAnswers)
{
    // Escape depends on the buttons: it answers kIdOk with OK alone, kIdNo with yes and no, and
    // kIdCancel once there is a cancel button. Flags that name no buttons still give OK.
    const struct {
        unsigned flags;
        QMessageBox::Icon icon;
        QStringList buttons;
        QString press;  // the button to click; empty for Escape
        int answer;
    } cases[] = {
        {kMbIconError | kMbOk, QMessageBox::Critical, {"OK"}, "OK", kIdOk},
        {kMbIconInformation, QMessageBox::Information, {"OK"}, "", kIdOk},
        {kMbIconWarning | kMbYesNo, QMessageBox::Warning, {"Ja", "Nein"}, "Ja", kIdYes},
        {kMbIconWarning | kMbYesNo, QMessageBox::Warning, {"Ja", "Nein"}, "Nein", kIdNo},
        {kMbIconQuestion | kMbYesNo, QMessageBox::Question, {"Ja", "Nein"}, "", kIdNo},
        {kMbIconWarning | kMbYesNoCancel, QMessageBox::Warning, {"Abbrechen", "Ja", "Nein"}, "Nein", kIdNo},
        {kMbIconWarning | kMbYesNoCancel,
         QMessageBox::Warning,
         {"Abbrechen", "Ja", "Nein"},
         "Abbrechen",
         kIdCancel},
        {kMbIconWarning | kMbYesNoCancel, QMessageBox::Warning, {"Abbrechen", "Ja", "Nein"}, "", kIdCancel},
    };
    for (const auto& entry : cases) {
        test::SeenMessageBox seen;
        // Must exist before ShowMessageBox is called, as that call returns only after the box is
        // closed. `seen` keeps the contents for the checks that follow.
        ModalAnswerer answerer([&](QWidget* modal) {
            auto* box = qobject_cast<QMessageBox*>(modal);
            ASSERT_NE(box, nullptr);
            seen = test::Read(*box);
            QAbstractButton* pressed = nullptr;
            // Buttons are found by their label; an empty `press` matches none and so falls through
            // to reject().
            for (QAbstractButton* button : box->buttons()) {
                if (button->text() == entry.press)
                    pressed = button;
            }
            if (pressed != nullptr)
                pressed->click();
            else
                box->reject();  // what Escape does
        });
        const int answer = ShowMessageBox(QStringLiteral("Erste Zeile   \r\nZweite Zeile"),
                                          QStringLiteral("Löschen"), entry.flags);
        EXPECT_EQ(answer, entry.answer) << entry.flags << " " << entry.press.toStdString();
        // The line break \r\n arrives as \n, while the blanks before it are kept.
        EXPECT_EQ(seen.text, QStringLiteral("Erste Zeile   \nZweite Zeile"));
        EXPECT_EQ(seen.caption, QStringLiteral("Löschen"));
        EXPECT_EQ(seen.icon, entry.icon);
        EXPECT_EQ(seen.buttons, entry.buttons);
    }
}

}  // namespace
}  // namespace zwirnel
