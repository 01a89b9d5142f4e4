// The field-by-field comparison of the codec tests (tests/codec/codec_fixture.h), compiled
// once for the records of a codeplug.
#include "tests/codec/codec_fixture.h"

namespace tz::test {

template std::string FirstDifference(const ChannelData&, const ChannelData&, const std::vector<std::string_view>&);
template std::string FirstDifference(const SelfCodeData&, const SelfCodeData&, const std::vector<std::string_view>&);
template std::string FirstDifference(const zones&, const zones&, const std::vector<std::string_view>&);
template std::string FirstDifference(const ScanList&, const ScanList&, const std::vector<std::string_view>&);
template std::string FirstDifference(const CommunicationUnit&, const CommunicationUnit&, const std::vector<std::string_view>&);
template std::string FirstDifference(const Contacts&, const Contacts&, const std::vector<std::string_view>&);
template std::string FirstDifference(const Cur_RomaZones&, const Cur_RomaZones&, const std::vector<std::string_view>&);
template std::string FirstDifference(const emg_codes&, const emg_codes&, const std::vector<std::string_view>&);
template std::string FirstDifference(const ZoneBarData&, const ZoneBarData&, const std::vector<std::string_view>&);
template std::string FirstDifference(const AmChannelData&, const AmChannelData&, const std::vector<std::string_view>&);
template std::string FirstDifference(const Arc4KeyData&, const Arc4KeyData&, const std::vector<std::string_view>&);
template std::string FirstDifference(const SMSData&, const SMSData&, const std::vector<std::string_view>&);
template std::string FirstDifference(const Fmdata&, const Fmdata&, const std::vector<std::string_view>&);
template std::string FirstDifference(const GroupCallS_64&, const GroupCallS_64&, const std::vector<std::string_view>&);
template std::string FirstDifference(const EMG_Code32s&, const EMG_Code32s&, const std::vector<std::string_view>&);
template std::string FirstDifference(const Wander_Channel&, const Wander_Channel&, const std::vector<std::string_view>&);
template std::string FirstDifference(const Tone2_Decode&, const Tone2_Decode&, const std::vector<std::string_view>&);
template std::string FirstDifference(const Tone5Data&, const Tone5Data&, const std::vector<std::string_view>&);
template std::string FirstDifference(const DTMFData&, const DTMFData&, const std::vector<std::string_view>&);
template std::string FirstDifference(const Tone2Data&, const Tone2Data&, const std::vector<std::string_view>&);
template std::string FirstDifference(const option&, const option&, const std::vector<std::string_view>&);
template std::string FirstDifference(const alert_Information&, const alert_Information&, const std::vector<std::string_view>&);
template std::string FirstDifference(const OneKeyData&, const OneKeyData&, const std::vector<std::string_view>&);
template std::string FirstDifference(const Opt_ToneTip&, const Opt_ToneTip&, const std::vector<std::string_view>&);
template std::string FirstDifference(const APRS_Information&, const APRS_Information&, const std::vector<std::string_view>&);
template std::string FirstDifference(const Optional_Ex&, const Optional_Ex&, const std::vector<std::string_view>&);
template std::string FirstDifference(const Talk_Alias&, const Talk_Alias&, const std::vector<std::string_view>&);

}  // namespace tz::test
