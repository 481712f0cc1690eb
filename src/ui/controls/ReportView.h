#pragma once

#include <QPlainTextEdit>

/// Read-only text in a fixed-pitch font, with its columns kept: long lines scroll instead of wrapping.
class ReportView : public QPlainTextEdit {
    Q_OBJECT

public:
    explicit ReportView(QWidget* parent = nullptr);

    /// Shows the text, scrolled to its end.
    void setReport(const QString& text);

protected:
    void showEvent(QShowEvent* event) override;

private:
    void scrollToEnd();
};
