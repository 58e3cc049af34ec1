#include "engine/anim/MovieClip.hpp"

#include <cmath>

#include "engine/Image.hpp"
#include "engine/Stage.hpp"
#include "engine/TextField.hpp"

namespace engine::anim {

namespace {

Matrix toMatrix(const schema::Matrix& m) {
    Matrix out;
    out.a = static_cast<float>(m[0]);
    out.b = static_cast<float>(m[1]);
    out.c = static_cast<float>(m[2]);
    out.d = static_cast<float>(m[3]);
    out.tx = static_cast<float>(m[4]);
    out.ty = static_cast<float>(m[5]);
    return out;
}

const std::string kNoLinkage;

}  // namespace

MovieClip::MovieClip(std::shared_ptr<Bundle> bundle, int timelineIndex)
    : bundle_(std::move(bundle)), index_(timelineIndex) {
    if (const schema::Timeline* t = bundle_ ? bundle_->timeline(index_) : nullptr) {
        loop_ = t->loop;
        fps_ = t->fps > 0 ? static_cast<float>(t->fps) : fps_;
    }
    // Registered first, so the playhead moves before anyone else on this
    // clip looks at it in the same frame.
    frameListener_ = addEventListener(EventType::EnterFrame, [this](Event& e) {
        if (auto* f = dynamic_cast<EnterFrameEvent*>(&e)) advanceTime(f->passedTime());
    });
    showFrame(1);
}

MovieClip::~MovieClip() = default;

int MovieClip::totalFrames() const {
    const schema::Timeline* t = bundle_ ? bundle_->timeline(index_) : nullptr;
    return t ? static_cast<int>(t->frames.size()) : 0;
}

const std::string& MovieClip::linkage() const {
    const schema::Timeline* t = bundle_ ? bundle_->timeline(index_) : nullptr;
    return t ? t->linkage : kNoLinkage;
}

void MovieClip::play() {
    playing_ = true;
}

void MovieClip::stop() {
    playing_ = false;
}

void MovieClip::gotoAndStop(int frame) {
    playing_ = false;
    acc_ = 0;
    showFrame(frame);
}

void MovieClip::gotoAndPlay(int frame) {
    playing_ = true;
    acc_ = 0;
    showFrame(frame);
}

void MovieClip::nextFrame() {
    const int total = totalFrames();
    if (total == 0) return;
    if (current_ < total)
        showFrame(current_ + 1);
    else if (loop_)
        showFrame(1);
}

void MovieClip::advanceTime(double seconds) {
    const int total = totalFrames();
    if (!playing_ || total == 0 || disposed() || !(seconds > 0)) return;
    if (!loop_ && current_ >= total) {
        playing_ = false;
        acc_ = 0;
        return;
    }
    const double frameTime = 1.0 / fps_;
    acc_ += seconds;
    if (acc_ < frameTime) return;
    // A long pause moves the playhead once, to where it belongs.
    const double steps = std::floor(acc_ / frameTime);
    acc_ -= steps * frameTime;
    int target;
    if (loop_) {
        target = static_cast<int>(std::fmod(current_ - 1 + steps, total)) + 1;
    } else {
        target = current_ + static_cast<int>(std::min<double>(steps, total));
        if (target >= total) target = total;
    }
    showFrame(target);
    if (!loop_ && current_ >= total) {
        playing_ = false;
        acc_ = 0;
    }
}

void MovieClip::setRegion(Image& img, const std::string& region) {
    img.setTexture(bundle_->region(region));
    // Drawn at the region's size in units, whatever the atlas rounding.
    if (const schema::Region* r = bundle_->regionInfo(region))
        img.setSize(static_cast<float>(r->w), static_cast<float>(r->h));
}

DisplayObjectPtr MovieClip::makeObject(const schema::Instance& inst) {
    switch (inst.kind) {
        case schema::Instance::Kind::Image: {
            auto img = std::make_shared<Image>();
            setRegion(*img, inst.ref);
            return img;
        }
        case schema::Instance::Kind::Clip: {
            int child = bundle_->indexOf(inst.ref);
            if (child < 0) return nullptr;
            return std::make_shared<MovieClip>(bundle_, child);
        }
        case schema::Instance::Kind::Text: {
            auto tf = std::make_shared<TextField>(
                static_cast<float>(inst.w), static_cast<float>(inst.h), inst.text, inst.font,
                static_cast<float>(inst.size), inst.color, inst.bold);
            return tf;
        }
    }
    return nullptr;
}

void MovieClip::showFrame(int frame) {
    const schema::Timeline* t = bundle_ ? bundle_->timeline(index_) : nullptr;
    if (!t || t->frames.empty()) return;
    const int total = static_cast<int>(t->frames.size());
    frame = frame < 1 ? 1 : (frame > total ? total : frame);
    if (built_ && frame == current_) return;
    current_ = frame;
    built_ = true;
    if (disposed()) return;

    const schema::Frame& list = t->frames[static_cast<std::size_t>(frame - 1)];
    // The clip's own list, taken for this call (a listener may show another
    // frame meanwhile): a playing clip keeps its room from frame to frame.
    std::vector<DisplayObjectPtr> order = std::move(order_);
    order.clear();
    order.reserve(list.size());
    for (auto& [id, slot] : byId_) slot.shown = false;
    for (const schema::Instance& inst : list) {
        Slot& slot = byId_[inst.id];
        const schema::Instance* prev = slot.applied;
        // The same id may change what it shows: a region swap keeps the
        // image, anything else makes a new object.
        bool fresh = !slot.object || !prev || prev->kind != inst.kind ||
                     (inst.kind == schema::Instance::Kind::Clip && prev->ref != inst.ref);
        bool appears = fresh || slot.object->parent() != this;
        if (fresh) {
            if (slot.object) {
                removeChild(slot.object.get());
                slot.object->dispose();
            }
            slot.object = makeObject(inst);
            prev = nullptr;
            if (!slot.object) {
                byId_.erase(inst.id);
                continue;
            }
        } else if (inst.kind == schema::Instance::Kind::Image && prev->ref != inst.ref) {
            if (auto* img = dynamic_cast<Image*>(slot.object.get())) setRegion(*img, inst.ref);
        }
        DisplayObject& o = *slot.object;
        // Only what the description changes is applied, so the game's own
        // changes to a child stay until the timeline itself moves it.
        if (!prev || appears || prev->m != inst.m) o.setTransformationMatrix(toMatrix(inst.m));
        if (!prev || appears || prev->alpha != inst.alpha)
            o.setAlpha(static_cast<float>(inst.alpha));
        if (!prev || appears || prev->visible != inst.visible) o.setVisible(inst.visible);
        if (!prev || prev->name != inst.name) o.setName(inst.name);
        if (inst.kind == schema::Instance::Kind::Text && prev && prev->text != inst.text) {
            if (auto* tf = dynamic_cast<TextField*>(&o)) tf->setText(inst.text);
        }
        if (appears && !fresh && inst.kind == schema::Instance::Kind::Clip) {
            // A nested clip that comes back starts again from its first frame.
            if (auto* mc = dynamic_cast<MovieClip*>(&o)) mc->gotoAndPlay(1);
        }
        slot.applied = &inst;
        slot.shown = true;
        order.push_back(slot.object);
    }
    for (auto& [id, slot] : byId_)
        if (!slot.shown && slot.object && slot.object->parent() == this)
            removeChild(slot.object.get());
    // Timeline objects bottom to top; anything the game added stays above them.
    for (std::size_t i = 0; i < order.size(); ++i) {
        const auto& kids = children();
        if (i >= kids.size() || kids[i] != order[i]) addChildAt(order[i], static_cast<int>(i));
    }
    order.clear();
    order_ = std::move(order);
}

void MovieClip::dispose() {
    if (disposed()) return;
    playing_ = false;
    Sprite::dispose();
    // Objects of the timeline not shown right now are not children: dispose them too.
    for (auto& [id, slot] : byId_)
        if (slot.object && !slot.object->disposed()) slot.object->dispose();
    byId_.clear();
    removeChildren();
    bundle_.reset();
}

void MovieClip::onStageChanged(bool added) {
    Sprite::onStageChanged(added);
    acc_ = 0;
}

}  // namespace engine::anim
