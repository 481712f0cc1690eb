/*
 * Runs an external program that converts one drawing file into another, and returns the outcome as
 * a Status. convert() checks the source and the program, starts the process and polls it, so that
 * the caller can break off. The result becomes the target by a rename after a clean exit; a run
 * that fails or is broken off has its partial file deleted.
 */
#include "view/background/DrawingConverter.h"

#include "platform/base/Files.h"
#include "platform/base/Paths.h"
#include "platform/base/Strings.h"
#include "view/background/texts.h"

#include <QFileInfo>
#include <QProcess>

#include <filesystem>

namespace DrawingConverter {

namespace {

// The longest wait before keepGoing is asked again.
constexpr int kPollMilliseconds = 100;

} // namespace

QString programPath()
{
    return joinPath(Paths::programFolder(), u"tessaly-drawing-converter"_s);
}

Status convert(const QString& source, const QString& target, const std::function<bool()>& keepGoing,
               const QString& converterProgram)
{
    // The side that is not DXF names the kind of drawing that needs the converter.
    const QString sourceExtension = QFileInfo(source).suffix().toUpper();
    if (sourceExtension != u"DWG"_s && sourceExtension != u"DGN"_s && sourceExtension != u"DXF"_s)
        return Status::failure(CLoadStr(Text::DrawingNotConvertible));
    if (!QFileInfo(source).isFile())
        return Status::failure(CLoadStr(Text::DrawingMissing).arg(QDir::toNativeSeparators(source)));
    // "plan.dwg" to "plan.dxf" names DWG, "plan.dxf" to "plan.dgn" names DGN.
    const QString extension =
        sourceExtension == u"DXF"_s ? QFileInfo(target).suffix().toUpper() : sourceExtension;
    const QString program = converterProgram.isEmpty() ? programPath() : converterProgram;
    if (!QFileInfo(program).isExecutable())
        return Status::failure(CLoadStr(Text::DrawingNoConverter).arg(extension));

    // The converter writes beside the target, under a name of its own, so that nothing half-written or
    // mislabelled ever stands under the target's name.
    const QFileInfo targetInfo(target);
    // "plan.dxf" is written as ".converting-plan.dxf". The same folder keeps the later rename
    // within one file system.
    const QString partial =
        joinPath(targetInfo.absolutePath(),
                 u".converting-"_s + targetInfo.completeBaseName() + u'.' + targetInfo.suffix());
    // A leftover of an earlier run would otherwise pass for this run's result.
    QFile::remove(partial);
    const Status failed =
        Status::failure(CLoadStr(Text::DrawingConversionFailed).arg(QDir::toNativeSeparators(source)));

    QProcess converter;
    converter.setProgram(program);
    converter.setArguments({QDir::toNativeSeparators(source), QDir::toNativeSeparators(partial)});
    converter.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    converter.start();
    if (!converter.waitForStarted())
        return failed;
    while (!converter.waitForFinished(kPollMilliseconds)) {
        // waitForFinished() also returns false for a process that has ended already, not only on a
        // timeout.
        if (converter.state() == QProcess::NotRunning)
            break;
        if (keepGoing && !keepGoing()) {
            converter.kill();
            // The process must be gone before its file is deleted.
            converter.waitForFinished();
            QFile::remove(partial);
            return Status::failure({});
        }
    }
    if (converter.exitStatus() != QProcess::NormalExit || converter.exitCode() != 0 ||
        !QFileInfo(partial).isFile()) {
        QFile::remove(partial);
        // The exit code means something only after a normal exit, so a crash is sorted out first.
        if (converter.exitStatus() != QProcess::NormalExit)
            return failed;
        switch (converter.exitCode()) {
        // Code 0 gets here only when the partial file is missing.
        case 0:
            return Status::failure(CLoadStr(Text::DrawingNotWritten).arg(targetInfo.suffix().toUpper()) +
                                   u"\n\n"_s + CLoadStr(Text::DrawingNotWrittenHint));
        case 3: return Status::failure(CLoadStr(Text::DrawingConverterCannotRead));
        case 4: return Status::failure(CLoadStr(Text::DrawingConverterCannotWrite));
        default: return Status::failure(CLoadStr(Text::DrawingConverterStatus).arg(converter.exitCode()));
        }
    }
    // Renaming over the target replaces it in one step.
    std::error_code error;
    std::filesystem::rename(partial.toStdString(), target.toStdString(), error);
    if (error) {
        QFile::remove(partial);
        return writeFailure(target, QString::fromStdString(error.message()));
    }
    syncFolderOf(target);
    return {};
}

} // namespace DrawingConverter
