// The accounts window's menus, bands, hints, modes, the dispatcher and the program switch.
#include "Controle.h"
#include "ui/CampoData.h"
#include "Transacao.h"
#include "bank/core/EmpresaBanco.h"
#include "core/AjudaSuporte.h"
#include "core/Programa.h"
#include "core/Servicos.h"
#include "core/Sons.h"
#include "ui/BarraComandos.h"
#include "ui/BarraStatus.h"
#include "ui/CaixaEntrada.h"
#include "ui/MenusPadrao.h"
#include <QCheckBox>
#include <QGroupBox>
#include <optional>

namespace banco {

namespace {

using comum::ItemBarra;

// Each tool: ID, where it stands, caption, description (the band button's tip) and hover text.
QList<ItemBarra> Ferramentas() {
    QList<ItemBarra> t;
    t << comum::Esqueleto(
        {{"ID_Arquivo", "&Arquivo"}, {"ID_Editar", "&Editar"}, {"ID_Módulos", "&Módulos"}, {"ID_Ajuda", "Aj&uda"}},
        false);

    t << ItemBarra::comando("ID_AbrirConta", "ID_Arquivo", "&Abrir atual", "Abrir uma conta bancária existente")
      << ItemBarra::separador("ID_Arquivo")
      << ItemBarra::comando("ID_Gravar", "ID_Arquivo", "&Gravar", "Salvar alterações", "Gravar dados do registro")
      << ItemBarra::comando("ID_Cancelar", "ID_Arquivo", "&Cancelar", "Cancelar alterações", "Cancelar dados inseridos")
      << ItemBarra::separador("ID_Arquivo")
      << ItemBarra::comando("ID_Sair", "ID_Arquivo", "&Sair do Programa", "Sair do Programa", "Sair do programa");

    t << ItemBarra::comando("ID_Incluir", "ID_Editar", "&Incluir", "Incluir um registro", "Incluir novo registro")
      << ItemBarra::comando("ID_Alterar", "ID_Editar", "&Alterar", "Alterar o registro", "Alterar o registro corrente")
      << ItemBarra::comando("ID_Excluir", "ID_Editar", "&Excluir", "Excluir o registro", "Excluir o registro corrente");

    t << comum::ItensModulos("ID_Módulos", comum::Dica::Encerra)
      << comum::ItensAjuda(
             {.proprias = {"", "", "", "Checar nova versão do programa", "Enviar um comentário por e-mail", ""}});
    t << comum::Fileira("Barra1", {"ID_AbrirConta", "", "ID_Incluir", "ID_Alterar", "ID_Excluir", "", "ID_Oqueéisto?",
                                   "", "ID_Sair"})
      << comum::Fileira("Barra2", {"ID_Gravar", "", "ID_Cancelar", "", "ID_Oqueéisto?"});
    return t;
}

} // namespace

void Controle::montaComandos() {
    menu_ = new comum::BarraComandos(this, Ferramentas());
    connect(menu_, &comum::BarraComandos::clique, this, &Controle::CliqueFerramenta);
    LigaDicas(menu_);
}

// ---- Modes --------------------------------------------------------------------------------------

void Controle::HabilitaModo(const QString& Modo) {
    const std::optional<bool> modo = ModoEdicao(Modo);
    if (!modo) return;
    const bool editando = *modo;
    menu_->MostraBarra(QStringLiteral("Barra1"), !editando);
    menu_->MostraBarra(QStringLiteral("Barra2"), editando);
    menu_->Habilita(QStringLiteral("ID_Editar"), !editando);
    // Save and cancel only mean something during an edit, and the register opens on a saved account
    // only (MostraConta gives it back by the box when the edit ends).
    for (const char* id : {"ID_Gravar", "ID_Cancelar"})
        menu_->Habilita(QString::fromUtf8(id), editando);
    menu_->Habilita(QStringLiteral("ID_AbrirConta"), !editando && contaAberta_->isChecked());
    for (const char* id : {"ID_Incluir", "ID_Alterar", "ID_Excluir"})
        menu_->Habilita(QString::fromUtf8(id), true);
    if (ArquivoMortoCarregado)
        for (const char* id : {"ID_Incluir", "ID_Alterar", "ID_Excluir", "ID_Gravar", "ID_Cancelar"})
            menu_->Habilita(QString::fromUtf8(id), false);
    rotulo_->setEnabled(editando);
    // The list buttons of number and name only while editing.
    for (int i : {0, 1})
        textoL_[size_t(i)]->DefineEstilo(editando ? comum::CaixaEntrada::Lista : comum::CaixaEntrada::Simples);
    if (editando)
        for (int i : {3, 4})
            textoL_[size_t(i)]->setEnabled(contaAberta_->isChecked());
}

// ---- The dispatcher -----------------------------------------------------------------------------

void Controle::CliqueFerramenta(const QString& id) {
    comum::Programa& p = comum::programa();
    comum::TocaSom(7);
    if (id == QLatin1String("ID_AbrirConta")) {
        AbrirConta();
    } else if (id == QLatin1String("ID_Incluir")) {
        if (!p.Editando()) InserindoConta();
    } else if (id == QLatin1String("ID_Alterar")) {
        if (!p.Editando()) AlterandoConta();
    } else if (id == QLatin1String("ID_Excluir")) {
        if (!p.Editando()) ExcluindoConta();
    } else if (id == QLatin1String("ID_Gravar")) {
        if (p.Editando() && comum::DatasValidas(*this)) Gravando(0);
    } else if (id == QLatin1String("ID_Cancelar")) {
        if (p.Editando()) Gravando(1);
    } else if (id == QLatin1String("ID_Sair")) {
        close();
    } else if (ComandoModulo(id)) {
    } else if (id == QLatin1String("ID_AjudadoPrograma") || id == QStringLiteral("ID_ConteúdoeÍndice")) {
        // Both open the program's topic, not the contents.
        comum::Ajuda(100);
    } else if (ComandoAjuda(id)) {
    } else if (id == QLatin1String("ID_SobreoPrograma")) {
        MostraSobre(QStringLiteral("Dados sobre o programa"));
    }
    Q_EMIT comandoExecutado(id);
}

void Controle::AbrirConta() {
    if (comum::programa().Editando()) return;
    // No account, or the one shown was deleted by another PC meanwhile.
    if (TotalRegistros < 1 || estadoBanco().CodigoBancoAtual == 0) {
        comum::MsgBox(QStringLiteral("Nenhum banco escolhido"), comum::vb::Information, QStringLiteral("Nenhum Banco"));
        return;
    }
    const qint64 codigo = estadoBanco().CodigoBancoAtual;
    bool excluida = false;
    {
        Transacao registro(this);
        registro.exec();
        excluida = registro.ContaExcluida();
    }
    // Another PC deleted the account while its register was open: the list without it.
    if (excluida) {
        RelendoContas(codigo);
        return;
    }
    // Balances and the last cheque number may have moved: the account is shown again.
    if (!comum::programa().Editando()) NumerandoRegistro();
}

} // namespace banco
