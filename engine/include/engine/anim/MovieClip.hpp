#pragma once
// An animation clip: a timeline of a bundle shown frame by frame. Frames are
// numbered from 1; nested clips play on their own.
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/DisplayObject.hpp"
#include "engine/anim/Bundle.hpp"

namespace engine {
class Image;
}

namespace engine::anim {

class MovieClip : public Sprite {
public:
    MovieClip(std::shared_ptr<Bundle> bundle, int timelineIndex);
    ~MovieClip() override;

    void play();
    void stop();
    void gotoAndStop(int frame);
    void gotoAndPlay(int frame);
    void nextFrame();
    bool isPlaying() const { return playing_; }
    int currentFrame() const { return current_; }
    int totalFrames() const;
    bool loop() const { return loop_; }
    void setLoop(bool v) { loop_ = v; }
    float fps() const { return fps_; }
    void setFps(float f) { fps_ = f > 0 ? f : fps_; }
    const std::string& linkage() const;
    int timelineIndex() const { return index_; }
    const std::shared_ptr<Bundle>& bundle() const { return bundle_; }

    // Advances the playhead by display time (called on enter-frame while on the stage).
    void advanceTime(double seconds);

    void dispose() override;

protected:
    void onStageChanged(bool added) override;

private:
    // One object of the timeline, kept by instance id for the clip's life so
    // that changes the game makes to a named child survive frame changes.
    struct Slot {
        DisplayObjectPtr object;
        const schema::Instance* applied = nullptr;  // description last applied
        bool shown = false;
    };
    void showFrame(int frame);
    DisplayObjectPtr makeObject(const schema::Instance& inst);
    void setRegion(Image& img, const std::string& region);
    std::shared_ptr<Bundle> bundle_;
    int index_;
    int current_ = 1;
    bool playing_ = true;
    bool loop_ = true;
    float fps_ = 24;
    double acc_ = 0;
    ListenerId frameListener_ = 0;
    std::unordered_map<int, Slot> byId_;
    // Room for a frame's objects in drawing order, kept between frames.
    std::vector<DisplayObjectPtr> order_;
    bool built_ = false;
};
using MovieClipPtr = std::shared_ptr<MovieClip>;

}  // namespace engine::anim
