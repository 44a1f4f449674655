#pragma once

#include "ui/UIView.h"

#include <QString>

class QGraphicsTextItem;

namespace zorv {

// One folder row: icon, name, thin separator; a tap lists the folder.
class BoxDropFolderListItemRender : public UIView {
    Q_OBJECT
public:
    BoxDropFolderListItemRender(const QString& name, const QString& id,
                                QGraphicsItem* parent = nullptr);
    QString name() const { return m_name; }
    QString id() const { return m_id; }
    bool selected = false;

protected:
    void sizeChanged() override;

private:
    QString m_name;
    QString m_id;
    QGraphicsTextItem* m_text = nullptr;
};

} // namespace zorv
