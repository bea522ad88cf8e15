// The file values: reflected members that keep a loaded resource (texture,
// sound, model) and its description in step with a path typed or chosen in
// the property editor.
#pragma once

#include "classengine/cClass.h"

namespace orvex {

/*
================================================================================
cFileValue

The layout the three share. ID and Info are caches of File, recomputed by
OnProcess only when File differs (ignoring case) from the last processed
path; that path is not a member, so neither CallCtor nor loading touches it.
A path that cannot be loaded is emptied.
================================================================================
*/
class cFileValue : public cClass {
public:
    int ID;  // the resource; -1 for none
    cStr File;
    cStr Info;

    cFileValue() = default;
    explicit cFileValue(cClass_Bare bare) : cClass(bare) {}

    void CustomCtor() override { ID = -1; }
    void OnProcess() override;
    // " - " and File, or "" for an empty File; handled is always set.
    cStr ToString(bool* handled) override;
    using cClass::ToString;

    // Rebuilds Info from ID.
    virtual void FillInfo() = 0;

protected:
    // The resource of File, -1 when it cannot be loaded.
    virtual int Load() = 0;

private:
    cStr m_LastFile;
};

/*
================================================================================
cImageFile: a texture; Info such as "256 x 128, Rgba8, 2D, 9 mipmaps"
================================================================================
*/
class cImageFile : public cFileValue {
    ORVEX_CLASS_IMPL(cImageFile, cFileValue, (void)0)
    void FillInfo() override;

protected:
    int Load() override;
};

/*
================================================================================
cSoundFile: a sound; with no audio device no path is ever kept
================================================================================
*/
class cSoundFile : public cFileValue {
    ORVEX_CLASS_IMPL(cSoundFile, cFileValue, (void)0)
    void FillInfo() override;
    // Plays the sound once at full volume.
    void Play();

protected:
    int Load() override;
};

/*
================================================================================
cModelFile: a cached model; Info "Static" or "Anim"
================================================================================
*/
class cModelFile : public cFileValue {
    ORVEX_CLASS_IMPL(cModelFile, cFileValue, (void)0)
    void FillInfo() override;

protected:
    int Load() override;
};

}  // namespace orvex
