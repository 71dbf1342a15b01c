#pragma once

#include <QByteArray>
#include <QtGlobal>

namespace gv::test {

// The operator the save stamps and locks name (the environment's USER), set for a test and put
// back as it was, unset included, however the test ends.
class LoginAs {
  public:
    explicit LoginAs(const char* user) : saved_(qgetenv("USER")), wasSet_(qEnvironmentVariableIsSet("USER")) {
        qputenv("USER", user);
    }
    ~LoginAs() { wasSet_ ? qputenv("USER", saved_) : qunsetenv("USER"); }
    LoginAs(const LoginAs&) = delete;
    LoginAs& operator=(const LoginAs&) = delete;

  private:
    QByteArray saved_;
    bool wasSet_;
};

}  // namespace gv::test
