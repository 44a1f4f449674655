#pragma once

#include "platform/EventName.h"
#include "ui/UIView.h"

#include <QList>
#include <QPointer>
#include <QString>

namespace zorv {

class Event;
class SpriteButton;

// A centred row of icon-over-label buttons; each carries a name that a tap
// dispatches on the row as `eventName` {dataKey: name}. A hidden button keeps
// its slot.
class ExportButtonRow : public UIView {
    Q_OBJECT
public:
    struct Choice {
        QString label;
        QString name;
        QString icon;
        bool shown = true;
    };
    ExportButtonRow(const QList<Choice>& choices, double gap, const EventName& eventName,
                    const QString& dataKey, QGraphicsItem* parent = nullptr);
    ~ExportButtonRow() override;

    // Removes the button listeners and all children.
    void clear();
    QList<SpriteButton*> buttons() const;
    SpriteButton* button(const QString& name) const;
    // What a tap on the named button does.
    void choose(const QString& name);

protected:
    void sizeChanged() override;

private:
    void onClick(Event& e);
    void layout();

    QList<QPointer<SpriteButton>> m_buttons;
    QStringList m_names;
    double m_gap;
    EventName m_eventName;
    QString m_dataKey;
};

} // namespace zorv
