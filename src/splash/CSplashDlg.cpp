#include "splash/CSplashDlg.h"

#include "platform/base/Clock.h"
#include "platform/base/Paths.h"
#include "platform/base/Strings.h"
#include "splash/SplashBuild.h"
#include "splash/SplashLayout.h"
#include "splash/texts.h"

#include <QEventLoop>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QSvgRenderer>
#include <QTimer>
#include <QVBoxLayout>

namespace {

constexpr std::chrono::milliseconds kFirstTick{500};
constexpr std::chrono::milliseconds kShownBefore{5000};
constexpr std::chrono::milliseconds kShownAfter{10000};
constexpr int kVersionPointSize = 10;
constexpr QSize kPictureSize{320, 240};

QString picturePath(bool portrait)
{
    return Paths::resource(portrait ? u"splash/portrait.svg"_s : u"splash/landscape.svg"_s);
}

} // namespace

CSplashDlg::CSplashDlg(LaunchEnvironment environment) : m_environment(std::move(environment))
{
    setWindowTitle(CLoadStr(Text::SplashStarting).arg(QString::fromLatin1(SplashBuild::kProduct)));
    setAutoFillBackground(true);
    setPalette(QPalette(Qt::black));

    m_question = new QWidget(this);
    m_question->setAutoFillBackground(true);
    m_question->setPalette(QPalette(Qt::white));
    m_questionText = new QLabel(m_question);
    m_questionText->setWordWrap(true);
    auto* column = new QVBoxLayout(m_question);
    column->addWidget(m_questionText);
    column->addLayout(new QHBoxLayout);
    auto* outer = new QVBoxLayout(this);
    outer->addStretch();
    outer->addWidget(m_question);
    m_question->hide();

    if (!m_environment.askYesNo)
        m_environment.askYesNo = [this](const QString& question) { return askYesNo(question); };
    if (!m_environment.tell)
        m_environment.tell = [this](const QString& message) { tell(message); };
}

void CSplashDlg::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (!std::exchange(m_began, true))
        QTimer::singleShot(0, this, &CSplashDlg::PrepareAndStartLater);
}

void CSplashDlg::PrepareAndStartLater()
{
    // The waits keep the splash painted and answering.
    Clock::instance().pause(kFirstTick + kShownBefore);
    m_started = PrepareAndStart(m_environment);
    if (m_started)
        Clock::instance().pause(kShownAfter);
    emit finished(m_started);
    close();
}

bool CSplashDlg::askYesNo(const QString& question)
{
    return ask(question, {CLoadStr(Text::SplashYes), CLoadStr(Text::SplashNo)}) == 0;
}

void CSplashDlg::tell(const QString& message)
{
    ask(message, {CLoadStr(Text::SplashOk)});
}

int CSplashDlg::ask(const QString& message, const QStringList& buttons)
{
    auto* row = static_cast<QHBoxLayout*>(m_question->layout()->itemAt(1)->layout());
    QEventLoop loop;
    QList<QPushButton*> made;
    for (int i = 0; i < buttons.size(); ++i) {
        auto* button = new QPushButton(buttons[i], m_question);
        button->setMinimumHeight(48);
        connect(button, &QPushButton::clicked, &loop, [&loop, i] { loop.exit(i); });
        row->addWidget(button);
        made << button;
    }
    m_questionText->setText(message);
    m_question->show();
    made.front()->setFocus();
    const int answer = loop.exec();
    m_question->hide();
    qDeleteAll(made);
    return answer;
}

void CSplashDlg::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const bool portrait = height() >= width();
    QSvgRenderer picture(picturePath(portrait));
    const QSize natural = picture.isValid() ? picture.defaultSize() : kPictureSize;
    const SplashLayout layout = SplashLayout::of(natural, size());
    if (picture.isValid())
        picture.render(&painter, layout.picture);

    QFont font(u"Tahoma"_s);
    font.setPointSize(kVersionPointSize);
    painter.setFont(font);
    painter.setPen(Qt::white);
    painter.drawText(layout.versionText, CLoadStr(Text::SplashVersion).arg(SplashBuild::version()));
}
