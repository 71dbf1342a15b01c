#pragma once

#include <gtest/gtest.h>

#include <QList>

#include "platform/values/operator_box.h"

namespace gv::test {

// The operator box of test programs without windows, for tests that expect no message: while
// it lives, a message shown fails the test and is kept for reading.
class NoOperatorMessages final : public OperatorBox {
  public:
    NoOperatorMessages() { setOperatorBox(this); }
    ~NoOperatorMessages() override { setOperatorBox(nullptr); }
    NoOperatorMessages(const NoOperatorMessages&) = delete;
    NoOperatorMessages& operator=(const NoOperatorMessages&) = delete;

    void show(const OperatorMessage& message) override {
        messages_.append(message);
        ADD_FAILURE() << "operator message shown: [" << message.title.toStdString() << "] "
                      << message.text.toStdString();
    }
    const QList<OperatorMessage>& messages() const { return messages_; }

  private:
    QList<OperatorMessage> messages_;
};

}  // namespace gv::test
