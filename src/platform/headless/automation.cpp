/*
 * Adds to a session what headless and recorded runs need. The session first asks for the renderer,
 * then attaches the set-up game, and finishes the recording before the game goes. The gate exists
 * only in headless runs and the recorder only when a file was named, so either may be missing.
 */
#include "platform/headless/automation.hpp"

#include "platform/headless/raster_gate.hpp"
#include "platform/headless/recorder.hpp"

namespace aircup {

namespace {

class RunAutomation final : public SessionAutomation {
  public:
    RunAutomation(bool headless, std::optional<std::filesystem::path> record,
                  std::optional<std::uint64_t> seed)
        : headless_(headless), record_(std::move(record)), seed_(seed) {}

    Renderer& renderer(Renderer& platform) override {
        if (!headless_) return platform;
        // The game keeps drawing through this gate, so it lives as long as this object. A second
        // call would destroy the first gate and leave its reference dangling.
        gate_ = std::make_unique<RasterGate>(platform);
        return *gate_;
    }

    bool attach(Game& game, Vec2 display, std::string* error) override {
        if (!record_) return true;
        // Without a seed nothing would replay alike; the program picks one before this.
        const std::string header =
            "aircup --headless --seed " + std::to_string(seed_.value_or(0)) + " --display " +
            std::to_string(int(display.x)) + "x" + std::to_string(int(display.y)) + " --script " +
            record_->string() + "\n# replayed from a data folder as this run found it";
        recorder_ = Recorder::open(*record_, header, error);
        if (!recorder_) return false;
        recorder_->attach(game);
        return true;
    }

    void setPainting(bool on) override {
        if (gate_) gate_->setPainting(on);
    }

    bool finishRecording(std::string* why) override {
        const bool written = !recorder_ || recorder_->finish(why);
        // With the recorder gone, a second call returns true and writes nothing, even if the first
        // one failed.
        recorder_.reset();
        return written;
    }

  private:
    bool headless_;
    std::optional<std::filesystem::path> record_;
    std::optional<std::uint64_t> seed_;
    std::unique_ptr<RasterGate> gate_;
    std::unique_ptr<Recorder> recorder_;
};

}  // namespace

std::unique_ptr<SessionAutomation> automationFor(bool headless,
                                                 const std::optional<std::filesystem::path>& record,
                                                 std::optional<std::uint64_t> seed) {
    if (!headless && !record) return nullptr;
    return std::make_unique<RunAutomation>(headless, record, seed);
}

}  // namespace aircup
