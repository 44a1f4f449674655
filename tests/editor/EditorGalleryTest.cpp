#include "EditorGallery.h"

#include "support/QtWarnings.h"

#include <QImage>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace zorv::test {

// The review sheets of the editor's menus and panes render without a warning.
TEST(EditorGallery, RendersTheMenusAndPanesSheets) {
    QTemporaryDir dir;
    QtWarnings warnings;
    const QStringList files = gallery::renderEditor(dir.path(), 1);
    EXPECT_EQ(warnings.count(), 0) << warnings.text();
    ASSERT_EQ(files.size(), 2);
    for (const QString& f : files) {
        const QImage image(f);
        EXPECT_FALSE(image.isNull()) << f.toStdString();
        EXPECT_GT(image.height(), 800) << f.toStdString();
    }
}

} // namespace zorv::test
