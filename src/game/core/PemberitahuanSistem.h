// Short player messages, shown one at a time in the message strip for `durasiTampil` seconds
// each, strictly in the order sent; the rest wait in a queue.
#pragma once

#include <deque>
#include <string>

#include "engine/Component.h"
#include "engine/Inspect.h"
#include "engine/Life.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Widgets.h"

namespace lapak {

class PemberitahuanSistem final : public eng::Component {
    ENG_COMPONENT(PemberitahuanSistem)
public:
    eng::TemplateRef prefabTeksPemberitahuan;
    eng::Ref<eng::RectTransform> panelPemberitahuan;
    float durasiTampil = 2.0f;
    eng::Ref<eng::Text> lastNotification;
    std::deque<std::string> notificationQueue;
    bool isShowingNotification = false;
    static PemberitahuanSistem* Instance;

    void SendNotif(const std::string& pesan);
    void ShowNextNotification();

    void onCreate() override;
    void onDestroy() override;
    void describe(eng::Fields& f) override;

private:
    eng::Routine show(std::string pesan);
};

}  // namespace lapak
