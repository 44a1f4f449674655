#pragma once

#include "ui/UIView.h"
#include "ui/panels/CallBack.h"

#include <QString>
#include <QVariantList>
#include <memory>

namespace zorv {

// What the shell needs of the name prompt PopupFileOption. The shell sets
// its type ("createWithName"), funcCallBack and arrCallBackArgs, its width,
// and listens on it for "popUpFileNameChange" and "close". Its own height
// follows its type.
//
// For "createWithName" it accepts "A-Za-z 0-9_ ", at most 40 characters, a
// name not empty once blanks and commas are removed, cut at its first ".";
// when the documents folder holds a package of that name + ".zorv" it shows
// "filenamealreadyexits", empties the field and waits; otherwise it makes
// the name ManageModel::strDocName and raises "popUpFileNameChange" {type,
// fileName, funcCallBack, arrCallBackArgs} (not bubbling). Escape, or a
// release outside it, raises "close".
class FileOptionPopup : public UIView {
public:
    explicit FileOptionPopup(QGraphicsItem* parent = nullptr) : UIView(parent) {}
    ~FileOptionPopup() override;

    // The name prompt, or none while it is not part of the app.
    static std::unique_ptr<FileOptionPopup> create();
    static bool isAvailable();

    // The prompt's `type` ("type" is taken by the display item's own kind).
    virtual QString popupType() const = 0;
    virtual void setPopupType(const QString& type) = 0;

    CallBack funcCallBack;
    QVariantList arrCallBackArgs;

    // Removes its listeners and children.
    virtual void closePopup() = 0;
};

} // namespace zorv
