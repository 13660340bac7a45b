/*
 * Builds ICC profiles in memory with Little CMS and returns each one as serialised bytes. Each
 * public function creates an lcms profile and passes it to Saved, which adds a description,
 * serialises it and closes it, so callers get only a byte vector. The CMYK output profile is
 * assembled by hand: a pipeline whose colour grid is filled by sampling an sRGB-to-Lab transform.
 */
#include "tests/support/icc_profiles.h"

#include <lcms2.h>

namespace testing_support {

namespace {

// Takes ownership of profile and closes it after saving. The first cmsSaveProfileToMem call, with
// a null buffer, only reports the size; the second call fills the buffer.
ProfileBytes Saved(cmsHPROFILE profile, const char* description) {
    cmsMLU* text = cmsMLUalloc(nullptr, 1);
    cmsMLUsetASCII(text, "en", "US", description);
    cmsWriteTag(profile, cmsSigProfileDescriptionTag, text);
    cmsMLUfree(text);
    cmsUInt32Number size = 0;
    cmsSaveProfileToMem(profile, nullptr, &size);
    ProfileBytes bytes(size);
    cmsSaveProfileToMem(profile, bytes.data(), &size);
    cmsCloseProfile(profile);
    return bytes;
}

}  // namespace

ProfileBytes AdobeRgbProfile() {
    const cmsCIExyY d65 = {0.3127, 0.3290, 1.0};
    const cmsCIExyYTRIPLE primaries = {{0.64, 0.33, 1}, {0.21, 0.71, 1}, {0.15, 0.06, 1}};
    // 563 / 256 is about 2.2. The single curve object serves all three channels and is freed once
    // the profile has been built.
    cmsToneCurve* curve = cmsBuildGamma(nullptr, 563.0 / 256);
    cmsToneCurve* curves[3] = {curve, curve, curve};
    cmsHPROFILE profile = cmsCreateRGBProfile(&d65, &primaries, curves);
    cmsFreeToneCurve(curve);
    return Saved(profile, "Adobe RGB (1998)");
}

ProfileBytes LinearGreyProfile() {
    cmsToneCurve* linear = cmsBuildGamma(nullptr, 1.0);
    cmsHPROFILE profile = cmsCreateGrayProfile(cmsD50_xyY(), linear);
    cmsFreeToneCurve(linear);
    return Saved(profile, "Linear grey");
}

ProfileBytes NaiveCmykProfile() {
    cmsHPROFILE srgb = cmsCreate_sRGBProfile();
    cmsHPROFILE lab = cmsCreateLab4Profile(nullptr);
    cmsHTRANSFORM toLab =
        cmsCreateTransform(srgb, TYPE_RGB_16, lab, TYPE_Lab_16, INTENT_RELATIVE_COLORIMETRIC, 0);
    cmsPipeline* table = cmsPipelineAlloc(nullptr, 4, 3);
    // Five grid points for each of four inputs give 5^4 = 625 nodes with three outputs each. The
    // sampler below fills every node.
    cmsStage* grid = cmsStageAllocCLut16bit(nullptr, 5, 4, 3, nullptr);
    cmsStageSampleCLut16bit(
        grid,
        [](const cmsUInt16Number in[], cmsUInt16Number out[], void* transform) -> cmsInt32Number {
            // K first scales white down, then each of C, M and Y darkens its own channel. For
            // example, C = 0 and K = 32768 give white = 32767 and red = 32767. The 16-bit RGB then
            // goes through the toLab transform, passed in as cargo, to give the node's Lab value.
            const double white = 65535.0 * (1 - in[3] / 65535.0);
            const cmsUInt16Number rgb[3] = {cmsUInt16Number(white * (1 - in[0] / 65535.0) + 0.5),
                                            cmsUInt16Number(white * (1 - in[1] / 65535.0) + 0.5),
                                            cmsUInt16Number(white * (1 - in[2] / 65535.0) + 0.5)};
            cmsDoTransform(transform, rgb, out, 1);
            return TRUE;
        },
        toLab, 0);
    // Identity curves go before and after the grid, giving the curves-grid-curves shape the table
    // is stored in under both tags.
    cmsPipelineInsertStage(table, cmsAT_END, cmsStageAllocToneCurves(nullptr, 4, nullptr));
    cmsPipelineInsertStage(table, cmsAT_END, grid);
    cmsPipelineInsertStage(table, cmsAT_END, cmsStageAllocToneCurves(nullptr, 3, nullptr));
    cmsHPROFILE profile = cmsCreateProfilePlaceholder(nullptr);
    cmsSetProfileVersion(profile, 4.3);
    cmsSetDeviceClass(profile, cmsSigOutputClass);
    cmsSetColorSpace(profile, cmsSigCmykData);
    cmsSetPCS(profile, cmsSigLabData);
    cmsWriteTag(profile, cmsSigMediaWhitePointTag, cmsD50_XYZ());
    cmsWriteTag(profile, cmsSigAToB0Tag, table);
    cmsWriteTag(profile, cmsSigAToB1Tag, table);
    // The tags hold copies of the pipeline, so it, the transform and the helper profiles are freed
    // before saving.
    cmsPipelineFree(table);
    cmsDeleteTransform(toLab);
    cmsCloseProfile(lab);
    cmsCloseProfile(srgb);
    return Saved(profile, "Naive CMYK");
}

ProfileBytes CmykDeviceLink() {
    // The limit 300 matches the description: total ink is capped at 300 per cent.
    return Saved(cmsCreateInkLimitingDeviceLink(cmsSigCmykData, 300), "Ink limit 300%");
}

}  // namespace testing_support
