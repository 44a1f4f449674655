/*
 * Adds a loopback document server with one account to the document list fixture, and points the
 * shared model at it. Tests call signIn when they need a session; without it they start online but
 * signed out.
 */
#pragma once

#include "DocListFixture.h"
#include "TestSupport.h"
#include "docserver/DocServer.h"
#include "model/QZEventConstants.h"
#include "platform/net/CookieJar.h"
#include "platform/net/HttpClient.h"

namespace zorv::test {

// The document list's stage with the loopback server as the base address,
// online, and one account on it.
class DocListServerFixture : public DocListFixture {
protected:
    inline static const QString kUser = QStringLiteral("ann@example.com");
    inline static const QString kPass = QStringLiteral("s3cret");

    void SetUp() override {
        DocListFixture::SetUp();
        ASSERT_TRUE(server.start());
        // The cookie jar is shared by the whole process, so a session left by an earlier test
        // would count as a sign-in here.
        HttpClient::instance().cookieJar().clear();
        ManageModel::instance().appBaseURL = server.baseUrl();
        ManageModel::instance().isNetStatus = true;
        server.addAccount(kUser, kPass);
    }
    void TearDown() override {
        // The base fixture is torn down first, while the server still answers.
        DocListFixture::TearDown();
        server.stop();
    }
    void signIn() {
        bool done = false;
        // The listener sets a local flag by reference; the owner and the "signin" key identify it
        // when it is removed.
        EventDispatcher::instance().addEventListener(
            &ValidateLogin::instance(), QZEventConstants::EVENT_LOGIN_SUCCESS, screenOwner(),
            QStringLiteral("signin"), [&done](Event&) { done = true; });
        ValidateLogin::instance().loginUser(kUser, kPass);
        ASSERT_TRUE(waitFor([&] { return done; }));
        EventDispatcher::instance().removeEventListener(&ValidateLogin::instance(),
                                                        QZEventConstants::EVENT_LOGIN_SUCCESS,
                                                        screenOwner(), QStringLiteral("signin"));
        ASSERT_TRUE(ValidateLogin::instance().webEnable);
    }
    QObject* screenOwner() { return &m_owner; }

    DocServer server;

private:
    QObject m_owner;
};

} // namespace zorv::test
