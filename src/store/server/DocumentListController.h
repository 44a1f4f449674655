#pragma once

#include "model/ManageConstants.h"
#include "store/server/DataController.h"
#include "store/server/DocumentListConstants.h"

namespace zorv {

// Asks the server for its list of presentations. Each sort field alternates
// between ascending (first) and descending on its own for the life of the
// controller; the answer arrives as "result" on the controller.
class DocumentListController : public DataController {
    Q_OBJECT
public:
    explicit DocumentListController(QObject* parent = nullptr) : DataController(parent) {}

    bool isDateDesc = false;
    bool isAuthorDesc = false;
    bool isNameDesc = false;

    void getDocumentList(const QString& context = DocumentListConstants::STR_CONTEXT_SHARED_BY_ME,
                         const QString& docType = {},
                         const QString& sortKey = ManageConstants::SORT_CREATE_DATE,
                         const QString& workspaceId = {}, const QString& favourite = {});
};

} // namespace zorv
