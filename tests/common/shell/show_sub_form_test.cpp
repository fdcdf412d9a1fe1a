/*
 * ShowSubForm is taken through its show, hide, modal and unknown modes on one QPointer, to show
 * that the form is created by the first call and reused by the later ones.
 */
#include "common/shell/show_sub_form.h"

#include "answer_modal.h"

#include <QDialog>

#include <gtest/gtest.h>

namespace zwirnel {
namespace {

class CountedForm : public QDialog {
public:
    explicit CountedForm(QWidget* owner) : QDialog(owner) { ++created; }
    static inline int created = 0;
};

TEST(ShowSubFormTest, CreatesTheFormOnceWithItsOwner)
{
    QWidget owner;
    QPointer<CountedForm> instance;
    // The counter is static and outlives a test, so it starts afresh.
    CountedForm::created = 0;

    ShowSubForm(instance, &owner, kSubFormShow);
    ASSERT_FALSE(instance.isNull());
    EXPECT_EQ(instance->parentWidget(), &owner);
    EXPECT_TRUE(instance->isVisible());
    CountedForm* first = instance;

    ShowSubForm(instance, &owner, kSubFormHide);
    EXPECT_FALSE(instance->isVisible());

    // Must exist before the modal call, which returns only once the dialog is closed.
    test::ModalAnswerer answerer([](QWidget* modal) { static_cast<QDialog*>(modal)->reject(); });
    ShowSubForm(instance, &owner, kSubFormModal);
    EXPECT_EQ(answerer.Answered(), 1);

    ShowSubForm(instance, &owner, 3);  // any other mode leaves it as it is
    EXPECT_EQ(instance.data(), first);
    EXPECT_EQ(CountedForm::created, 1);
}

}  // namespace
}  // namespace zwirnel
