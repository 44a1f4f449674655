/*
 * Sends mail by turning a call's arguments into an xdg-email command line and running it as a
 * child process. call() returns before the outcome is known; the result arrives later as a status
 * report. The process may outlive the context, so callbacks reach the context only through a weak
 * pointer to m_self, a shared cell holding its address. Each process object deletes itself once it
 * has finished or failed to start.
 */
#include "platform/native/DesktopMailContext.h"

#include "platform/native/NativeModuleNames.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QTextDocumentFragment>

namespace zorv {

DesktopMailContext::DesktopMailContext(QString program)
    : m_program(std::move(program)), m_self(std::make_shared<DesktopMailContext*>(this)) {}

// A callback that has locked the cell can keep it alive beyond this point, so the address inside
// is cleared as well; other callbacks find the weak pointer expired.
DesktopMailContext::~DesktopMailContext() {
    *m_self = nullptr;
}

QVariant DesktopMailContext::call(const QString& functionName, const QVariantList& arguments) {
    if (functionName == NativeModuleNames::CALL_IS_EMAIL_CONFIGURED)
        return !m_program.isEmpty() && QFileInfo(m_program).isExecutable();
    if (functionName == NativeModuleNames::CALL_SEND_EMAIL) {
        send(arguments);
        return {};
    }
    return {};
}

namespace {
// Addresses go to xdg-email as plain arguments; one that begins with "-"
// would be read as an option, so it is left out.
QStringList addresses(const QString& text) {
    // Splits at commas and semicolons and drops blanks: "ann; -x, bob" gives "ann" and "bob".
    QStringList out;
    for (const QString& part : text.split(QRegularExpression(QStringLiteral("[,;]")))) {
        const QString address = part.trimmed();
        if (!address.isEmpty() && !address.startsWith(QLatin1Char('-')))
            out.append(address);
    }
    return out;
}
} // namespace

// The number of arguments picks the form: seven or more, or exactly four; any other count gives an
// empty list. For example ("Hi", "", "text/plain", "/tmp/a.txt") becomes --utf8 --subject Hi
// --attach /tmp/a.txt, where the empty body is left out and the mime type is not used.
QStringList DesktopMailContext::commandArguments(const QVariantList& arguments) {
    // Present in each list that is built, even when all the fields are blank, so send() can take
    // an empty list to mean failure.
    QStringList args{QStringLiteral("--utf8")};
    const QString subject = arguments.value(0).toString();
    QString body = arguments.value(1).toString();
    QStringList to, cc, bcc, files;
    if (arguments.size() >= 7) {
        to = addresses(arguments.value(2).toString());
        cc = addresses(arguments.value(3).toString());
        bcc = addresses(arguments.value(4).toString());
        for (const QString& attachment : arguments.value(5).toStringList()) {
            // Only the path before the first bar is used: "/tmp/a.png|image/png|a.png" gives
            // "/tmp/a.png". An entry with nothing before the bar is skipped.
            const QString path = attachment.section(QLatin1Char('|'), 0, 0);
            if (!path.isEmpty())
                files.append(path);
        }
        // The desktop's mail clients take plain text from xdg-email.
        if (arguments.value(6, true).toBool())
            body = QTextDocumentFragment::fromHtml(body).toPlainText();
    } else if (arguments.size() == 4) {
        const QString path = arguments.value(3).toString();
        if (!path.isEmpty())
            files.append(path);
    } else {
        return {};
    }
    if (!subject.isEmpty())
        args << QStringLiteral("--subject") << subject;
    if (!body.isEmpty())
        args << QStringLiteral("--body") << body;
    for (const QString& a : cc)
        args << QStringLiteral("--cc") << a;
    for (const QString& a : bcc)
        args << QStringLiteral("--bcc") << a;
    // An absolute path does not depend on the child's working directory, and a file named "-a.txt"
    // no longer begins with a dash.
    for (const QString& f : files)
        args << QStringLiteral("--attach") << QFileInfo(f).absoluteFilePath();
    // The main recipients have no option of their own; xdg-email takes them as its plain
    // arguments.
    args << to;
    return args;
}

// Queued on the application object, so the handler runs after call() has returned and not in the
// middle of it. The context may be gone by then, hence the weak pointer.
void DesktopMailContext::reportLater(const QString& code, const QString& level) {
    std::weak_ptr<DesktopMailContext*> self = m_self;
    QMetaObject::invokeMethod(
        QCoreApplication::instance(),
        [self, code, level] {
            if (auto s = self.lock(); s && *s)
                (*s)->reportStatus(code, level);
        },
        Qt::QueuedConnection);
}

void DesktopMailContext::send(const QVariantList& arguments) {
    const QStringList args = commandArguments(arguments);
    // A missing program and unusable arguments end in the same report.
    if (m_program.isEmpty() || args.isEmpty()) {
        reportLater(NativeModuleNames::MAIL_COMPOSER_NOT_AVAILABLE, NativeModuleNames::MAIL_FAILED);
        return;
    }
    // Parented to the application: the mail client's hand-over must not end
    // when the wrapper that asked for it goes away.
    auto* process = new QProcess(QCoreApplication::instance());
    process->setProgram(m_program);
    process->setArguments(args);
    // The child's errors go to the app's own error output and its normal output is discarded, so
    // nothing collects unread in the QProcess.
    process->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process->setStandardOutputFile(QProcess::nullDevice());
    std::weak_ptr<DesktopMailContext*> self = m_self;
    auto report = [self](const QString& code, const QString& level) {
        if (auto s = self.lock(); s && *s)
            (*s)->reportStatus(code, level);
    };
    QObject::connect(process, &QProcess::started, process,
                     [report] { report(NativeModuleNames::WILL_SHOW_MAIL_COMPOSER, QString()); });
    QObject::connect(process, &QProcess::errorOccurred, process,
                     [process, report](QProcess::ProcessError error) {
                         // Other errors are left alone: a crash is also followed by finished(),
                         // which would otherwise report and delete a second time. After a failed
                         // start no finished() comes, so the clean-up has to happen here.
                         if (error != QProcess::FailedToStart)
                             return;
                         report(NativeModuleNames::MAIL_COMPOSER_NOT_AVAILABLE,
                                NativeModuleNames::MAIL_FAILED);
                         process->deleteLater();
                     });
    QObject::connect(
        process, &QProcess::finished, process,
        [process, report](int exitCode, QProcess::ExitStatus status) {
            // Exit code 0 counts as handed over; a crash or any other code, such as 3, reports a
            // failure.
            if (status == QProcess::NormalExit && exitCode == 0)
                report(NativeModuleNames::MAIL_COMPOSER_DISMISSED, NativeModuleNames::MAIL_UNKNOWN);
            else
                report(NativeModuleNames::MAIL_COMPOSER_EVENT, NativeModuleNames::MAIL_FAILED);
            // Deferred, since the process is still emitting this signal.
            process->deleteLater();
        });
    // Started only after the connections are made, so that no signal is missed.
    process->start();
}

} // namespace zorv
