#pragma once
// "Verificação de Atualizações": the details of the newer version, "Atualizar" or "Agora não".
#include "core/ArquivoVersao.h"
#include <QDialog>

class QCheckBox;
class QPlainTextEdit;

namespace menu {

class Atualiza : public QDialog {
    Q_OBJECT
public:
    Atualiza(const QString& versaoEmUso, const NovaVersao& nova, QWidget* parent = nullptr);

    bool aceita() const { return aceita_; }
    QString texto() const;
    QCheckBox* checar() const { return checar_; }
    void ClicaComando(int i); // 0 "Atualizar", 1 "Agora não"

    void done(int resultado) override;

    // The text shown in the details box.
    static QString TextoDetalhes(const QString& versaoEmUso, const NovaVersao& nova);

protected:
    void keyPressEvent(QKeyEvent* e) override;

private:
    QPlainTextEdit* textoA_ = nullptr;
    QCheckBox* checar_ = nullptr;
    bool aceita_ = false;
};

} // namespace menu
