// Starts the loopback document server with a demo account and the theme
// catalogue fixture, and serves until it is stopped (Ctrl-C):
//   zorv_docserver_tool [--port N] [--themes DIR]
// then run the app with ZORV_APP_URL=http://127.0.0.1:N/.

#include "docserver/DocServer.h"
#include "docserver/ThemeCatalogueFixture.h"

#include <QCommandLineParser>
#include <QGuiApplication>
#include <cstdio>

int main(int argc, char** argv) {
    // The fixture paints text and needs a QGuiApplication, but no window is shown, so the
    // offscreen platform lets the tool run without a display. It must be set before the
    // application object, which picks the platform when constructed; a value set by the user wins.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QCommandLineParser parser;
    parser.addHelpOption();
    const QCommandLineOption port(QStringLiteral("port"), QStringLiteral("Port on 127.0.0.1."),
                                  QStringLiteral("port"), QStringLiteral("8080"));
    const QCommandLineOption themes(
        QStringLiteral("themes"), QStringLiteral("The test themes' template folder."),
        QStringLiteral("folder"), QStringLiteral(ZORV_SOURCE_DIR "/tests/themes/data/template"));
    const QCommandLineOption user(QStringLiteral("user"), QStringLiteral("Demo account e-mail."),
                                  QStringLiteral("email"), QStringLiteral("demo@zorv.test"));
    const QCommandLineOption password(QStringLiteral("password"),
                                      QStringLiteral("Demo account password."),
                                      QStringLiteral("password"), QStringLiteral("demo1234"));
    parser.addOptions({port, themes, user, password});
    // Ends the process itself on --help or an unknown option, before any server exists.
    parser.process(app);

    // Account and catalogue are in place before start(), so even the first request finds them.
    zorv::test::DocServer server;
    server.addAccount(parser.value(user), parser.value(password));
    zorv::test::ThemeCatalogueFixture::install(server, parser.value(themes));
    if (!server.start(parser.value(port).toInt())) {
        std::fprintf(stderr, "cannot listen on port %s\n", qPrintable(parser.value(port)));
        return 1;
    }
    std::printf("document server at %s (account %s)\n", qPrintable(server.baseUrl()),
                qPrintable(parser.value(user)));
    // Piped output is buffered and exec() does not return while serving, so without the flush a
    // waiting script would not see the address.
    std::fflush(stdout);
    return app.exec();
}
