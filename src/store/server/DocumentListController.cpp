/*
 * Builds the form for one list request and sends it: the context, the sort field and order, the
 * filters in use and a time stamp. The sort direction lives in the three public flags, so a call
 * with a known sort key changes state as well as asking. The default arguments name the creation
 * date, so even a plain repeat of the call turns that order round.
 */
#include "store/server/DocumentListController.h"

namespace zorv {

void DocumentListController::getDocumentList(const QString& context, const QString& docType,
                                             const QString& sortKey, const QString& workspaceId,
                                             const QString& favourite) {
    FormFields fields{{QStringLiteral("context"), context}};

    QString sortBy = QStringLiteral("doc.createdon");
    QString sortOrder = DocumentListConstants::STR_SORT_DESC;
    bool* flag = nullptr;
    if (sortKey == ManageConstants::SORT_CREATE_DATE) {
        flag = &isDateDesc;
    } else if (sortKey == DocumentListConstants::SORT_AUTHOR) {
        flag = &isAuthorDesc;
        sortBy = QStringLiteral("doc.owner");
    } else if (sortKey == ManageConstants::SORT_DOC_NAME) {
        flag = &isNameDesc;
        sortBy = QStringLiteral("doc.name");
    }
    // The flag is turned before it is read: it starts false, so the first call sends ASC and the
    // second DESC. An unknown sort key leaves flag null, and the request goes out as doc.createdon
    // DESC with no state changed.
    if (flag) {
        *flag = !*flag;
        sortOrder =
            *flag ? DocumentListConstants::STR_SORT_ASC : DocumentListConstants::STR_SORT_DESC;
    }
    fields.append({QStringLiteral("sortBy"), sortBy});
    fields.append({QStringLiteral("sortOrder"), sortOrder});

    int k = 0;
    const auto addFilter = [&](const QString& name, const QString& value) {
        if (value.isEmpty())
            return;
        fields.append({QStringLiteral("filterName[%1]").arg(k), name});
        fields.append({QStringLiteral("filterValue[%1]").arg(k), value});
        // Counts only filters that are sent, so the indexes have no gap: with an empty docType,
        // the workspace takes filterName[0].
        ++k;
    };
    addFilter(QStringLiteral("doc.type"), docType);
    addFilter(QStringLiteral("doc.workspace_id"), workspaceId);
    addFilter(QStringLiteral("doc.is_favourite"), favourite);

    fields.append({QStringLiteral("timeStamp"), timeStampText()});
    send(address(ManageConstants::STR_URL_DOCLIST), fields);
}

} // namespace zorv
