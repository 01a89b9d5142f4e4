#pragma once
// The standard-tree writers of the related models: each empties the tree and writes the
// whole codeplug of its family into it, head sections first, then one section per list.
namespace tz {

struct G606HTFamily;
struct WP_RZ3Family;
struct G929HTFamily;
struct WPRZ3XFamily;
struct TZ306Family;

// 25 roots, "Model" to "APRS".
void G606HT_DataToStandard(const G606HTFamily& family);
// 26 roots, "Model" to "APRS".
void WP_RZ3_DataToStandard(const WP_RZ3Family& family);
// 27 roots, "Model" to "APRS".
void G929HT_DataToStandard(const G929HTFamily& family);
// The G929HT tree with the WPRZ3X band texts, channel ends and no "bkpic".
void WPRZ3X_DataToStandard(const WPRZ3XFamily& family);
// The G929HT tree with the TZ306 band texts, 20 key nodes, 24 hot keys, channels ending at
// "Response", and without 17 "Option" nodes and "AnaAprsBusy".
void TZ306_DataToStandard(const TZ306Family& family);
// The TZ306 tree with the G437HTII band texts and key names and channels ending at
// "set_tdma_item_en".
void G437HTIITree(const TZ306Family& family);

}  // namespace tz
