// The main window's playback controls beside the frame bar: the frame entry, the speed and
// the loop switch, the keys to the first and last frame, and the frame's part of the status
// line. What they do is TPlayback's; here they are only shown and wired.

#include <QAbstractSlider>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QScrollBar>
#include <QShortcut>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QTimer>


#include "app/design_units.h"
#include "app/playback_memory.h"
#include "app/spindrel_form.h"
#include "session/playback.h"

namespace spindrel {

void TSpindrelForm::CreatePlaybackControls() {
    // Above the frame bar's left end. The entry shows the frame's number as the label did
    // there, so the label steps aside (it still follows the bar).
    LBFrame->hide();
    SEFrame = new QSpinBox(Panel2);
    SEFrame->setObjectName(QStringLiteral("SEFrame"));
    SEFrame->setGeometry(DesignRect(312, 4, 64, 20));
    SEFrame->setRange(SBFrame->minimum(), SBFrame->maximum());
    SEFrame->setToolTip(QStringLiteral("Frame"));

    CBSpeed = new QComboBox(Panel2);
    CBSpeed->setObjectName(QStringLiteral("CBSpeed"));
    CBSpeed->setGeometry(DesignRect(384, 4, 72, 20));
    CBSpeed->setToolTip(QStringLiteral("Playback speed"));
    const double speed = ReadPlaySpeed();
    for (const double offered : kPlaySpeeds) {
        CBSpeed->addItem(QString::number(offered) + QLatin1Char('x'), offered);
        if (offered == speed) {
            CBSpeed->setCurrentIndex(CBSpeed->count() - 1);
        }
    }
    playback_.SetSpeed(speed);

    CKLoop = new QCheckBox(QStringLiteral("&Loop"), Panel2);
    CKLoop->setObjectName(QStringLiteral("CKLoop"));
    CKLoop->setGeometry(DesignRect(468, 4, 77, 20));
    CKLoop->setToolTip(QStringLiteral("Off: playing stops at the last frame"));
    CKLoop->setChecked(ReadPlayLoop());
    playback_.SetLoop(CKLoop->isChecked());

    // The entry offers what the bar does; its own change of value is not a user's.
    connect(SBFrame, &QScrollBar::rangeChanged, this, [this] { ShowFrameNumber(); });
    connect(SEFrame, &QSpinBox::valueChanged, this, [this] { Handle([this] { SEFrameChange(); }); });
    connect(CBSpeed, &QComboBox::currentIndexChanged, this,
            [this] { Handle([this] { CBSpeedChange(); }); });
    connect(CKLoop, &QCheckBox::toggled, this, [this] { Handle([this] { CKLoopClick(); }); });

    // Home and End go to the first and last frame wherever the focus is, but a focused
    // scroll bar keeps them for itself and a text box (the entry) for its cursor.
    const auto toEnd = [this](Qt::Key key, QAbstractSlider::SliderAction action, bool last) {
        auto* shortcut = new QShortcut(QKeySequence(key), this);
        connect(shortcut, &QShortcut::activated, this, [this, action, last] {
            Handle([this, action, last] {
                if (auto* bar = qobject_cast<QAbstractSlider*>(QApplication::focusWidget())) {
                    bar->triggerAction(action);
                    return;
                }
                SBFrame->setValue(last ? playback_.Last() : playback_.First());
            });
        });
    };
    toEnd(Qt::Key_Home, QAbstractSlider::SliderToMinimum, false);
    toEnd(Qt::Key_End, QAbstractSlider::SliderToMaximum, true);
}

void TSpindrelForm::ShowFrameNumber() {
    const QSignalBlocker quiet(SEFrame);
    SEFrame->setRange(SBFrame->minimum(), SBFrame->maximum());
    SEFrame->setValue(SBFrame->value());
}

void TSpindrelForm::SEFrameChange() {
    SBFrame->setValue(SEFrame->value());
}

void TSpindrelForm::CBSpeedChange() {
    const double speed = CBSpeed->currentData().toDouble();
    playback_.SetSpeed(speed);
    SavePlaySpeed(playback_.Speed());
    // A playing animation takes the new step at once; without a rate it keeps ticking as it
    // was.
    if (Timer->isActive() && playback_.Fps() != 0) {
        Timer->setInterval(playback_.Interval());
    }
}

void TSpindrelForm::CKLoopClick() {
    playback_.SetLoop(CKLoop->isChecked());
    SavePlayLoop(playback_.Loop());
}

QString TSpindrelForm::FrameStatusText() const {
    if (!playback_.HasAnimation()) {
        return QStringLiteral("No animation");
    }
    QString text =
        QStringLiteral("Frame %1/%2  ").arg(playback_.Frame()).arg(playback_.Frames());
    if (playback_.Fps() != 0) {
        text += QStringLiteral("%1 s  ").arg(playback_.Seconds(), 0, 'f', 2);
    }
    return text + QStringLiteral("%1 fps").arg(playback_.Fps());
}

} // namespace spindrel
