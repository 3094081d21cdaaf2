// The promotion feed reader: fetches the feed, reads its sections into the
// manager's lists, then fetches every picture of a kind one after another and
// marks the kind as loaded once its last picture is in.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/media/PictureSize.h"
#include "engine/net/XmlDocument.h"
#include "promo/PromotionPicture.h"
#include "promo/PromotionSection.h"

class AdManager;

namespace engine {
class PictureJob;
class WebDownload;
}  // namespace engine

class XMLReader : public engine::Component {
public:
    engine::XmlElement MainNode;
    engine::XmlElement MoreGamesNode;
    engine::XmlElement IconGameNode;
    engine::XmlElement LandscapeNode;
    int NextMGIndex = 0;
    int NextIConIndex = 0;
    int NextLandIndex = 0;
    // Start the feed load at set-up (the --promo-load setting); off, nothing
    // starts it.
    bool loadOnSetUp = false;

    std::string_view typeName() const override { return "XMLReader"; }
    void setUp() override;

private:
    enum class Kind { Portrait, Landscape, Icon };
    // The manager's three parallel lists of one kind.
    struct Lists {
        std::vector<PromotionPicture>& pictures;
        std::vector<std::string>& pictureAddresses;
        std::vector<std::string>& storeLinks;
    };
    static Lists listsOf(AdManager& manager, Kind kind);

    engine::Routine LoadAllCommonXML();
    void ReadAllCommonXmlDataPortrail();
    void ReadAllCommonXmlDataLandscape();
    void ReadAllCommonXmlDataCion();
    void readSection(Kind kind, const SectionFormat& format, engine::XmlElement& keep);

    engine::Routine Downloadportrait(std::string url, int Index);
    engine::Routine Downloadlandscape(std::string url, int Index);
    engine::Routine DownloadiConImg(std::string url, int Index);
    engine::Routine downloadEntry(Kind kind, std::string url, int Index);
    engine::Routine startDownload(Kind kind, const std::string& url, int Index);
    std::shared_ptr<engine::PictureJob> startDecoding(
        const std::shared_ptr<const engine::WebDownload>& download);
    PromotionPicture pictureOf(engine::PictureJob& job, const std::string& url);
    engine::PictureSize windowSize();
    int& nextIndexOf(Kind kind);
    void complete(Kind kind);

    int IsFoundMGLink(int Index) const;
    int IsFoundlaLink(int Index) const;
    int IsFoundicLink(int Index) const;
    int findDuplicate(Kind kind, int Index) const;

    engine::Routine RemoveCurrentApplink();

    engine::XmlDocument document_;
};
