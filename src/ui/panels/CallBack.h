#pragma once

#include <QMetaType>
#include <QVariantList>
#include <functional>

namespace zorv {

// A pending action handed to a popup with its arguments (funcCallBack,
// arrCallBackArgs), run by the popup's owner after the answer. It travels in
// event data as a QVariant.
using CallBack = std::function<void(const QVariantList&)>;

} // namespace zorv

Q_DECLARE_METATYPE(zorv::CallBack)
