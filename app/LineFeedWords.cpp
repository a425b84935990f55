/*
 * Builds the two texts of the box, the second from the file's absolute path.
 */
#include "LineFeedWords.h"

#include "PathText.h"

#include <QDir>
#include <QFileInfo>

namespace app {

QString lineFeedOnlyText() {
    return QStringLiteral("No unit was found: the lines of the rules file end in LF only.");
}

// Both arguments go in at one pass, so a "%2" in the path stays as it is.
QString lineFeedOnlyDetail(const std::filesystem::path& file, const std::string& lineFeeds) {
    return QStringLiteral("%1 has %2.\n\nThe game's rules file ends its lines with CR LF.")
        .arg(QDir::toNativeSeparators(QFileInfo(toQString(file)).absoluteFilePath()),
             QString::fromStdString(lineFeeds));
}

}  // namespace app
