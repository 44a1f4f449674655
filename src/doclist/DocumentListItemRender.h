#pragma once

#include "ui/UIButton.h"
#include "ui/UILabel.h"
#include "ui/UIView.h"

#include <QDomElement>
#include <QList>
#include <QPointer>
#include <QString>

namespace zorv {

class Event;

// One row of the document list: the presentation's name and date on a white
// card and, while it is the selected row, the option buttons Edit,
// Duplicate, Delete, Play and Upload or Download. Every press on it makes its
// presentation the current one (ManageModel's strDocName and strDocId); an
// option button then raises "docListButtonClick" {type: action code}
// (bubbling) for the list.
class DocumentListItemRender : public UIView {
    Q_OBJECT
public:
    explicit DocumentListItemRender(QGraphicsItem* parent = nullptr);
    ~DocumentListItemRender() override;

    static double rowHeight();

    QDomElement data() const { return m_data; }
    void setData(const QDomElement& data);
    bool selected() const { return m_selected; }
    void setSelected(bool selected);
    void setExpand(bool expand);
    bool expanded() const { return !m_buttons.isEmpty(); }

    // A server row has an id that is neither empty nor the text "null".
    bool isServerRow() const;
    // The name without its package extension, and the id ("" for a device row).
    QString docName() const;
    QString docId() const;

    UILabel* nameLine() const { return m_name; }
    UILabel* dateLine() const { return m_date; }
    // The option buttons in their order (Upload or Download last, even when hidden).
    QList<UIButton*> buttons() const;

    // The text of a device row's date line for the store's date text; "" when
    // it names no moment.
    static QString localDateText(const QString& lastModified);

protected:
    void sizeChanged() override;

private:
    void draw();
    void layoutLines();
    void createButtons();
    void removeButtons();
    void layoutButtons();
    void updateTransferButton();
    void fadeLines(double alpha);
    void makeCurrent();
    void onPress(Event& e);
    void onButton(const QString& code);

    QDomElement m_data;
    bool m_selected = false;
    QPointer<UILabel> m_name;
    QPointer<UILabel> m_date;
    QList<QPointer<UIButton>> m_buttons;
};

} // namespace zorv
