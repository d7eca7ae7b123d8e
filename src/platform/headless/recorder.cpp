#include "platform/headless/recorder.hpp"

#include <algorithm>
#include <charconv>

namespace aircup {

namespace {

// Shortest text that reads back as the same double, so replayed touches land on the same pixel.
std::string number(double v) {
    char buf[64];
    auto [ptr, ec] = std::to_chars(buf, buf + sizeof buf, v);
    return ec == std::errc() ? std::string(buf, ptr) : std::string("0");
}

}  // namespace

std::string scriptLine(const InputEvent& e) {
    using T = InputEvent::Type;
    const std::string p = std::to_string(e.point);
    switch (e.type) {
        case T::TouchDown:
            return "down " + p + " " + number(e.pos.x) + " " + number(e.pos.y);
        case T::TouchMove:
            return "move " + p + " " + number(e.pos.x) + " " + number(e.pos.y);
        case T::TouchUp:
            return "up " + p;
        case T::KeyDown:
            return "hold " + keyName(e.key);
        case T::KeyUp:
            return "release " + keyName(e.key);
        case T::Stick:
            return "stick " + p + " " + number(e.pos.x) + " " + number(e.pos.y);
    }
    return "# ?";
}

std::unique_ptr<Recorder> Recorder::open(const std::filesystem::path& file,
                                         const std::string& header, std::string* why) {
    auto out = std::make_unique<FileReplacement>(file, /*durable=*/true);
    if (!out->write("# " + header + "\n")) {
        *why = "cannot write the recording: " + out->error();
        return nullptr;
    }
    return std::unique_ptr<Recorder>(new Recorder(std::move(out)));
}

Recorder::~Recorder() {
    finish();
}

void Recorder::attach(Game& game) {
    game_ = &game;
    written_ = game.frameCount();
    game.input().setObserver([this](const InputEvent& e) {
        // A touch point the script format cannot name would not parse back.
        if ((e.type == InputEvent::Type::TouchDown || e.type == InputEvent::Type::TouchMove ||
             e.type == InputEvent::Type::TouchUp) &&
            (e.point < 0 || e.point >= kTouchPoints))
            return;
        add(game_->frameCount(), scriptLine(e));
    });
    game.setAnswerObserver([this](const Modal& m, const std::optional<std::string>& text) {
        // Message boxes are dismissed by the replay by themselves.
        if (m.kind != Modal::Kind::Prompt) return;
        // A replay settles a prompt right after the frame that opened it, so the answer must be
        // queued before that frame; no frame runs while a prompt is up, so that frame is the last
        // one run.
        const std::uint64_t f = game_->frameCount();
        std::string line = text ? "answer " + *text : "cancel";
        // The script format is one command a line: a line break in an answer cannot be replayed.
        std::replace(line.begin(), line.end(), '\n', ' ');
        std::replace(line.begin(), line.end(), '\r', ' ');
        add(f > 0 ? f - 1 : 0, std::move(line));
    });
}

void Recorder::add(std::uint64_t gap, std::string line) {
    // Entries stay ordered by gap; within one, in the order they came.
    auto at =
        std::find_if(pending_.begin(), pending_.end(), [&](const Entry& e) { return e.gap > gap; });
    pending_.insert(at, Entry{gap, std::move(line)});
    // Only an answer goes one frame back, so everything older is final.
    if (game_->frameCount() > 1) flushBefore(game_->frameCount() - 1);
}

void Recorder::write(const Entry& e) {
    if (e.gap > written_) {
        text_ += "frames " + std::to_string(e.gap - written_) + "\n";
        written_ = e.gap;
    }
    text_ += e.line + "\n";
}

void Recorder::flushBefore(std::uint64_t gap) {
    while (!pending_.empty() && pending_.front().gap < gap) {
        write(pending_.front());
        pending_.pop_front();
    }
    // Written as the session goes: a game that crashes leaves its recording in the temporary.
    out_->write(text_);
    text_.clear();
}

bool Recorder::finish(std::string* why) {
    if (game_) {
        game_->input().setObserver({});
        game_->setAnswerObserver({});
        while (!pending_.empty()) {
            write(pending_.front());
            pending_.pop_front();
        }
        const std::uint64_t last = game_->frameCount();
        if (last > written_) text_ += "frames " + std::to_string(last - written_) + "\n";
        written_ = last;
        game_ = nullptr;
    }
    if (finished_) return true;
    finished_ = true;
    out_->write(text_);
    text_.clear();
    std::string error;
    if (out_->commit(&error)) return true;
    if (why) *why = error;
    return false;
}

}  // namespace aircup
