// The shop's freshness as the air freshener sees it: one spray in the shop freshens it.
#pragma once

namespace lapak {

class BauToko {
public:
    virtual ~BauToko() = default;
    // `tambah` true raises the shop's freshness by `jumlah`, false lowers it.
    virtual void UpdateBau(int jumlah, bool tambah) = 0;
};

}  // namespace lapak
