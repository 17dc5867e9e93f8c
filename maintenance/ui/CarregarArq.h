#pragma once
// "Carregar Arquivos Mortos": the month files of the archive folder and the current data, each
// with a check box. OK records the checked entries in the module state and refreshes the saved
// copy of the database before closing; Cancel and the close box leave nothing confirmed.
// The exclusive use taken at OK lasts as long as the dialog object: the caller loads while it
// still has it, so no program writes between the saved copy and the load.
#include "core/UsoBanco.h"
#include <QDialog>
#include <memory>

class QListWidget;
class QPushButton;

namespace manut {

class CarregarArq : public QDialog {
    Q_OBJECT
public:
    explicit CarregarArq(QWidget* dono = nullptr);

    QListWidget* ListaMes = nullptr;
    QPushButton* BotaoCarga[2] = {nullptr, nullptr}; // 0 "&OK", 1 "&Cancelar"

private:
    void BotaoCarga_Click(int indice);
    std::unique_ptr<comum::UsoExclusivo> uso_;
};

} // namespace manut
