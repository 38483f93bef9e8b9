#ifndef KORVELLDEVICELIMITS_H
#define KORVELLDEVICELIMITS_H

// Sizes of the devices' DSP and the defaults they start with.

// Endpoint.
constexpr int EP_NUM_MAX_OUTPUT_CHANNELS = 6;
constexpr int EP_NUM_OUTPUT_CHANNELS = 2;
constexpr int EP_NUM_IIR_INPUT_FILTERS = 40;
constexpr int EP_NUM_MRT_INPUT_FILTERS = 40;
constexpr int EP_NUM_IIR_OUTPUT_FILTERS = 32;
constexpr int EP_NUM_XOVR_BANDS = 2;
constexpr int EP_NUM_IIR_DYN_SIDE_FILTERS = 2;

// Gateway, per DSP engine.
constexpr int NUM_IIR_FILTERS = 10;
constexpr int NUM_XOVR_BANDS = 2;
constexpr int NUM_XOVR_FILTERS = NUM_XOVR_BANDS * 4;
constexpr int NUM_BIQUADS = NUM_IIR_FILTERS + NUM_XOVR_FILTERS;
constexpr int NUM_FIR_TAPS = 1024;
constexpr double SAMPLE_RATE = 48000.0;
constexpr int NUM_IIR_SIDE_FILTERS = 2;

// Amplifier modules.
constexpr int CHNL_PER_MODULE = 3;
constexpr int MODULE_PER_DEVICE = 2;

constexpr int AMP_MODULE_FROM_CHANNEL(int channel)
{
    return channel / CHNL_PER_MODULE;
}

// Modules needed for the output channels, rounding up.
constexpr int AMP_MODULES_IN_USE = AMP_MODULE_FROM_CHANNEL(EP_NUM_OUTPUT_CHANNELS + CHNL_PER_MODULE - 1);

// Driving functions.
constexpr int APF_MAX_BINS = 1024;

// Default limiter settings of output channels 1, 2 and 3.
constexpr int RMS_OUTPUT_1_DEFAULT = 18;
constexpr int RMS_OUTPUT_2_DEFAULT = 18;
constexpr int RMS_OUTPUT_3_DEFAULT = 0;
constexpr int PEAK_OUTPUT_1_DEFAULT = 30;
constexpr int PEAK_OUTPUT_2_DEFAULT = 30;
constexpr int PEAK_OUTPUT_3_DEFAULT = 0;
constexpr int ATTACK_OUTPUT_1_DEFAULT = 10;
constexpr int ATTACK_OUTPUT_2_DEFAULT = 10;
constexpr int ATTACK_OUTPUT_3_DEFAULT = 0;
constexpr int RELEASE_OUTPUT_1_DEFAULT = 40;
constexpr int RELEASE_OUTPUT_2_DEFAULT = 40;
constexpr int RELEASE_OUTPUT_3_DEFAULT = 0;
constexpr int KNEE_OUTPUT_1_DEFAULT = 0;
constexpr int KNEE_OUTPUT_2_DEFAULT = 0;
constexpr int KNEE_OUTPUT_3_DEFAULT = 0;

#endif // KORVELLDEVICELIMITS_H
