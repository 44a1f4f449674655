#pragma once

#include <QDomDocument>
#include <QDomElement>

namespace zorv {

// The root element of an XML tree that also keeps its document alive. A bare
// QDomElement outliving its QDomDocument loses ownerDocument(), and with it
// the document that new elements of the tree must be made in. Assigning an
// element takes its document along, so assign while the document still
// exists (e.g. straight from Xml::parse(...).root()).
class XmlTree : public QDomElement {
public:
    XmlTree() = default;
    XmlTree(const QDomElement& element)
        : QDomElement(element), m_document(element.ownerDocument()) {}

    // The document the tree lives in; null for no tree.
    QDomDocument document() const { return m_document; }

private:
    QDomDocument m_document;
};

} // namespace zorv
