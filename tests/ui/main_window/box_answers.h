#pragma once

#include "common/shell/answer_modal.h"

#include <QMessageBox>
#include <QStringList>

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace zwirnel::test {

// Answers the message boxes in turn with the buttons named in `presses`, the last one for
// every further box, or with a box's only button; keeps what each box showed.
class BoxAnswers {
public:
    explicit BoxAnswers(QStringList presses = {"Ja"})
        : answerer_([this, presses](QWidget* modal) {
              auto* box = qobject_cast<QMessageBox*>(modal);
              ASSERT_NE(box, nullptr);
              const QString press = presses.at(std::min<qsizetype>(std::ssize(seen), presses.size() - 1));
              seen.push_back(Read(*box));
              for (QAbstractButton* button : box->buttons()) {
                  if (button->text() == press || box->buttons().size() == 1)
                      return button->click();
              }
          })
    {
    }
    explicit BoxAnswers(const char* press) : BoxAnswers(QStringList{press}) {}

    std::vector<SeenMessageBox> seen;

private:
    ModalAnswerer answerer_;
};

}  // namespace zwirnel::test
