#include "shockwave_flash.h"

#include "media/swf/swf_player.h"
#include "media/swf/swf_reader.h"
#include "media/swf/swf_renderer.h"

#include <QPainter>
#include <QWindow>

#include <algorithm>
#include <cmath>

namespace {

Swf::ScaleMode ScaleModeOf(const QString &name)
{
    const QString mode = name.trimmed().toLower();
    if (mode == u"exactfit" || mode == u"2")
        return Swf::ScaleMode::ExactFit;
    if (mode == u"noborder" || mode == u"1")
        return Swf::ScaleMode::NoBorder;
    if (mode == u"noscale" || mode == u"3")
        return Swf::ScaleMode::NoScale;
    return Swf::ScaleMode::ShowAll;
}

} // namespace

TShockwaveFlash::TShockwaveFlash(QWidget *parent)
    : ControlApi(parent)
{
    setAutoFillBackground(false);
    m_timer.setTimerType(Qt::PreciseTimer);
    connect(&m_timer, &QTimer::timeout, this, [this] {
        // Nobody sees a movie on a covered page or in a minimised window:
        // it waits where it is until it is painted again.
        const QWindow *window = this->window()->windowHandle();
        if (!isVisible() || !window || !window->isExposed()) {
            m_timer.stop();
            m_waiting = true;
            return;
        }
        StepFrame();
    });
}

TShockwaveFlash::~TShockwaveFlash() = default;

void TShockwaveFlash::SetMovie(const QString &path)
{
    m_path = path;
    m_player.reset();
    m_movie = Swf::LoadMovieFile(path);
    if (m_movie)
        m_player = std::make_unique<Swf::Player>(m_movie);
    m_playing = m_player && m_playOnLoad;
    UpdateTimer();
    update();
}

void TShockwaveFlash::Play()
{
    if (!m_player)
        return;
    m_playing = true;
    UpdateTimer();
}

void TShockwaveFlash::Stop()
{
    m_playing = false;
    UpdateTimer();
}

void TShockwaveFlash::Rewind()
{
    if (!m_player)
        return;
    m_player->Rewind();
    update();
}

int TShockwaveFlash::CurrentFrame() const
{
    return m_player ? m_player->CurrentFrame() : 0;
}

int TShockwaveFlash::TotalFrames() const
{
    return m_player ? m_player->FrameCount() : 0;
}

void TShockwaveFlash::StepFrame()
{
    if (!m_player)
        return;
    if (m_playing) {
        if (!m_player->NextFrame(m_loop)) {
            m_playing = false;
            m_player->AdvanceClips();
        } else if (!m_loop && m_player->CurrentFrame() + 1 >= m_player->FrameCount()) {
            m_playing = false;
        }
    } else {
        m_player->AdvanceClips();
    }
    UpdateTimer();
    update();
}

double TShockwaveFlash::FrameRate() const
{
    if (!m_movie)
        return 0;
    const double rate = m_movie->frameRate;
    if (!(rate > 0))
        return 12;
    return std::clamp(rate, 1.0, 120.0);
}

bool TShockwaveFlash::Playing() const
{
    return m_player ? m_playing : m_playOnLoad;
}

void TShockwaveFlash::SetPlaying(bool playing)
{
    m_playOnLoad = playing;
    if (playing)
        Play();
    else
        Stop();
}

void TShockwaveFlash::SetScaleMode(const QString &mode)
{
    m_scaleMode = mode;
    update();
}

void TShockwaveFlash::SetQuality(const QString &quality)
{
    m_quality = quality;
    update();
}

void TShockwaveFlash::SetWMode(const QString &mode)
{
    m_wmode = mode;
    // Nothing may paint under the movie, or the page would not show through.
    const bool transparent = !PaintsBackground();
    setAttribute(Qt::WA_TranslucentBackground, transparent);
    setAttribute(Qt::WA_NoSystemBackground, transparent);
    setAutoFillBackground(false);
    update();
}

bool TShockwaveFlash::PaintsBackground() const
{
    return m_wmode.trimmed().compare(u"transparent", Qt::CaseInsensitive) != 0;
}

void TShockwaveFlash::UpdateTimer()
{
    // Movie clips run on while the main timeline stands; without any the
    // timer has nothing to do.
    const bool needed = m_player && (m_playing || !m_movie->sprites.empty());
    if (!needed) {
        m_timer.stop();
        return;
    }
    const int interval = std::max(1, int(std::lround(1000.0 / FrameRate())));
    if (m_timer.interval() != interval || !m_timer.isActive())
        m_timer.start(interval);
}

void TShockwaveFlash::RenderFrame(QPainter &painter, const QSize &size) const
{
    if (!m_player)
        return;
    Swf::RenderOptions options;
    options.scaleMode = ScaleModeOf(m_scaleMode);
    const QString quality = m_quality.trimmed().toLower();
    options.antialias = !(quality == u"low" || quality == u"autolow" || quality == u"0" || quality == u"2");
    options.paintBackground = PaintsBackground();
    Swf::RenderFrame(painter, *m_player, QRectF(QPointF(0, 0), QSizeF(size)), options);
}

void TShockwaveFlash::paintEvent(QPaintEvent *)
{
    if (m_waiting) {
        m_waiting = false;
        UpdateTimer();
    }
    QPainter painter(this);
    RenderFrame(painter, size());
}
