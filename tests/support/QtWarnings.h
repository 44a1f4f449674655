/*
 * Installs a Qt message handler for its lifetime and gathers warnings and worse in a static list,
 * which the captureless handler can reach. Instances share that list, and creating one empties it.
 */
#pragma once

#include <QString>
#include <QStringList>
#include <QtGlobal>
#include <string>

namespace zorv::test {

// Collects what Qt reports above debug and info level while it lives.
class QtWarnings {
public:
    QtWarnings() {
        messages().clear();
        m_previous = qInstallMessageHandler(
            [](QtMsgType type, const QMessageLogContext&, const QString& message) {
                if (type != QtDebugMsg && type != QtInfoMsg)
                    messages() << message;
            });
    }
    // Nested instances must end in reverse order, as each restores the handler it found.
    ~QtWarnings() { qInstallMessageHandler(m_previous); }
    QtWarnings(const QtWarnings&) = delete;
    QtWarnings& operator=(const QtWarnings&) = delete;

    int count() const { return int(messages().size()); }
    std::string text() const { return messages().join(QLatin1Char('\n')).toStdString(); }

private:
    static QStringList& messages() {
        static QStringList list;
        return list;
    }
    QtMessageHandler m_previous = nullptr;
};

} // namespace zorv::test
