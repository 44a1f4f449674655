#pragma once

#include <QString>

namespace zorv {

// A text field that keeps its value when assigned null or the empty text
// (the signed-in user's id survives replies that do not carry it). Only
// clear() empties it.
class KeptText {
public:
    KeptText() = default;
    KeptText& operator=(const QString& text) {
        if (!text.isEmpty())
            m_value = text;
        return *this;
    }
    KeptText& operator=(const char* text) { return *this = QString::fromUtf8(text); }
    void clear() { m_value.clear(); }

    const QString& value() const { return m_value; }
    operator const QString&() const { return m_value; }
    bool isEmpty() const { return m_value.isEmpty(); }

    friend bool operator==(const KeptText& a, const QString& b) { return a.m_value == b; }
    friend bool operator==(const KeptText& a, const char* b) {
        return a.m_value == QString::fromUtf8(b);
    }
    friend QString operator+(const KeptText& a, const QString& b) { return a.m_value + b; }
    friend QString operator+(const QString& a, const KeptText& b) { return a + b.m_value; }

private:
    QString m_value;
};

} // namespace zorv
