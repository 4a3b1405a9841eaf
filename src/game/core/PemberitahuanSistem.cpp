#include "game/core/PemberitahuanSistem.h"

#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/ui/Widgets.h"
#include "game/core/IsiPemberitahuan.h"

namespace lapak {

PemberitahuanSistem* PemberitahuanSistem::Instance = nullptr;

void PemberitahuanSistem::onCreate() { eng::claimSingle(Instance, this); }
void PemberitahuanSistem::onDestroy() { eng::releaseSingle(Instance, this); }

void PemberitahuanSistem::SendNotif(const std::string& pesan) {
    // Only the entry on screen swallows a repeat; a copy of a waiting message queues again.
    if (isShowingNotification && lastNotification && lastNotification->text == pesan) return;
    notificationQueue.push_back(pesan);
    ShowNextNotification();
}

void PemberitahuanSistem::ShowNextNotification() {
    if (isShowingNotification || notificationQueue.empty()) return;
    std::string pesan = std::move(notificationQueue.front());
    notificationQueue.pop_front();
    startRoutine(show(std::move(pesan)));
}

eng::Routine PemberitahuanSistem::show(std::string pesan) {
    isShowingNotification = true;
    eng::SceneObject* parent = panelPemberitahuan ? &panelPemberitahuan->object() : nullptr;
    // A reference, not a pointer: the strip might be torn down while the entry shows.
    eng::Ref<eng::SceneObject> entry = scene().instantiate(prefabTeksPemberitahuan, parent);
    IsiPemberitahuan* isi = entry ? entry->get<IsiPemberitahuan>() : nullptr;
    if (isi) {
        isi->SetContent(pesan);
        lastNotification = isi->textComponent;
    } else {
        // The message still takes its turn, so the queue keeps its timing.
        eng::devlog().warn("message entry template '" + prefabTeksPemberitahuan.id +
                           "' gives no IsiPemberitahuan; not shown: " + pesan);
        lastNotification = nullptr;
    }
    co_await eng::wait(durasiTampil);

    if (entry) scene().destroy(*entry);
    lastNotification = nullptr;
    isShowingNotification = false;
    ShowNextNotification();  // the next entry appears in the same frame: no gap
}

void PemberitahuanSistem::describe(eng::Fields& f) {
    f.value("prefabTeksPemberitahuan", prefabTeksPemberitahuan);
    f.value("panelPemberitahuan", panelPemberitahuan);
    f.value("durasiTampil", durasiTampil);
    f.value("lastNotification", lastNotification);
    f.prop<std::string>("notificationQueue", [this] {
        std::string s = "[";
        for (std::size_t i = 0; i < notificationQueue.size(); ++i) s += (i ? ", " : "") + notificationQueue[i];
        return s + "]";
    });
    f.value("isShowingNotification", isShowingNotification);
    f.op("SendNotif", this, &PemberitahuanSistem::SendNotif);
    f.op("ShowNextNotification", this, &PemberitahuanSistem::ShowNextNotification);
}

}  // namespace lapak
