// The accounts window's menus, bands, hints, modes, the dispatcher and the program switch.
#include "Controle.h"
#include "Transacao.h"
#include "bank/core/EmpresaBanco.h"
#include "core/AjudaSuporte.h"
#include "core/Programa.h"
#include "core/Servicos.h"
#include "core/Sons.h"
#include "ui/BarraComandos.h"
#include "ui/BarraStatus.h"
#include "ui/CaixaEntrada.h"
#include "ui/Sobre.h"
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QWhatsThis>

namespace banco {

namespace {

using comum::ItemBarra;

// Each tool: ID, where it stands, caption, description (the band button's tip) and hover text.
QList<ItemBarra> Ferramentas() {
    QList<ItemBarra> t;
    t << ItemBarra::menu("ID_Arquivo", "&Arquivo") << ItemBarra::menu("ID_Editar", "&Editar")
      << ItemBarra::menu("ID_Módulos", "&Módulos") << ItemBarra::menu("ID_Ajuda", "Aj&uda");
    t << ItemBarra{ItemBarra::Barra, QStringLiteral("Barra1"), QStringLiteral("Barra1")}
      << ItemBarra{ItemBarra::Barra, QStringLiteral("Barra2"), QStringLiteral("Barra2")};

    t << ItemBarra::comando("ID_AbrirConta", "ID_Arquivo", "&Abrir atual", "Abrir uma conta bancária existente")
      << ItemBarra::separador("ID_Arquivo")
      << ItemBarra::comando("ID_Gravar", "ID_Arquivo", "&Gravar", "Salvar alterações", "Gravar dados do registro")
      << ItemBarra::comando("ID_Cancelar", "ID_Arquivo", "&Cancelar", "Cancelar alterações", "Cancelar dados inseridos")
      << ItemBarra::separador("ID_Arquivo")
      << ItemBarra::comando("ID_Sair", "ID_Arquivo", "&Sair do Programa", "Sair do Programa", "Sair do programa");

    t << ItemBarra::comando("ID_Incluir", "ID_Editar", "&Incluir", "Incluir um registro", "Incluir novo registro")
      << ItemBarra::comando("ID_Alterar", "ID_Editar", "&Alterar", "Alterar o registro", "Alterar o registro corrente")
      << ItemBarra::comando("ID_Excluir", "ID_Editar", "&Excluir", "Excluir o registro", "Excluir o registro corrente");

    // The suite's programs, in the menu's own order.
    struct Modulo {
        const char *id, *legenda, *descricao, *status;
    };
    static const Modulo modulos[] = {
        {"ID_Modulo1", "Duvavoza de &Pessoas", "Encerra este módulo e roda o Duvavoza de Pessoas",
         "Encerrar este módulo e iniciar o Duvavoza de Pessoas"},
        {"ID_Modulo2", "&Duvavoza de Contas", "Encerra este módulo e inicia o Duvavoza de Contas",
         "Encerrar este módulo e iniciar o Duvavoza de Contas"},
        {"ID_Modulo4", "Contas à Pagar e &Receber", "Encerra este módulo e inicia o Contas à Pagar e Receber",
         "Encerrar este módulo e iniciar o Contas à Pagar e Receber"},
        {"ID_Modulo5", "R&elatório de Produção", "Encerra este módulo e inicia o Relatório de Produção",
         "Encerrar este módulo e iniciar o Relatório de Produção"},
        {"ID_Modulo6", "Duvavoza &de Produtos", "Encerra este módulo e inicia o Duvavoza de Produtos",
         "Encerrar este módulo e iniciar o Duvavoza de Produtos"},
        {"ID_Modulo7", "&Traços de Concreto", "Encerra este módulo e inicia o Duvavoza de Traços",
         "Encerrar este módulo e iniciar o Traços de Concreto"},
        {"ID_Modulo8", "&Orçamentos e Rezove", "Encerra este módulo e inicia Orçamentos e Rezove",
         "Encerrar este módulo e iniciar o Orçamento e Rezove"},
        {"ID_Modulo3", "Controle &Bancário", "Encerra este módulo e inicia o Controle Bancário",
         "Encerrar este módulo e iniciar o Controle Bancário"},
        {"ID_Modulo9", "&Livro Caixa", "", "Encerrar este módulo e iniciar o Livro Caixa"},
        {"ID_Modulo10", "Controle &Duzerarivuza", "", "Encerrar este módulo e iniciar o Controle do Duzerarivuza"},
    };
    for (const Modulo& m : modulos)
        t << ItemBarra::comando(m.id, "ID_Módulos", m.legenda, m.descricao, m.status);

    t << ItemBarra::comando("ID_AjudadoPrograma", "ID_Ajuda", "Tópicos da &Ajuda", "", "Fornece ajuda do programa")
      << ItemBarra::separador("ID_Ajuda")
      << ItemBarra::comando("ID_ConteúdoeÍndice", "ID_Ajuda", "&Conteúdo e Índice", "", "Ajuda - Conteúdo e Índice")
      << ItemBarra::comando("ID_Oqueéisto?", "ID_Ajuda", "&O que é isto?", "", "Ajuda local")
      << ItemBarra::separador("ID_Ajuda")
      << ItemBarra::comando("ID_Checarnova", "ID_Ajuda", "Checar nova &versão ...", "Checar nova versão do programa",
                            "Como checar se existe nova versão do módulo")
      << ItemBarra::comando("ID_EnviarMail", "ID_Ajuda", "&Enviar um cometário ...", "Enviar um comentário por e-mail",
                            "Para enviar um comentário, sugestão, critíca")
      << ItemBarra::separador("ID_Ajuda")
      << ItemBarra::comando("ID_SobreoPrograma", "ID_Ajuda", "&Sobre o Programa", "", "Fornece dados sobre o programa");

    for (const char* id :
         {"ID_AbrirConta", "", "ID_Incluir", "ID_Alterar", "ID_Excluir", "", "ID_Oqueéisto?", "", "ID_Sair"})
        t << (*id ? ItemBarra::comando(id, "Barra1") : ItemBarra::separador("Barra1"));
    for (const char* id : {"ID_Gravar", "", "ID_Cancelar", "", "ID_Oqueéisto?"})
        t << (*id ? ItemBarra::comando(id, "Barra2") : ItemBarra::separador("Barra2"));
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
    bool editando;
    if (Modo == QLatin1String("Visualizar"))
        editando = false;
    else if (Modo == QLatin1String("Inserir") || Modo == QLatin1String("Alterar"))
        editando = true;
    else
        return;
    menu_->MostraBarra(QStringLiteral("Barra1"), !editando);
    menu_->MostraBarra(QStringLiteral("Barra2"), editando);
    menu_->Habilita(QStringLiteral("ID_Editar"), !editando);
    // Save and cancel only mean something during an edit; leaving, opening and switching would drop it.
    for (const char* id : {"ID_Gravar", "ID_Cancelar"})
        menu_->Habilita(QString::fromUtf8(id), editando);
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
        if (p.Editando()) Gravando(0);
    } else if (id == QLatin1String("ID_Cancelar")) {
        if (p.Editando()) Gravando(1);
    } else if (id == QLatin1String("ID_Sair")) {
        close();
    } else if (id.startsWith(QLatin1String("ID_Modulo"))) {
        escolheModulo(id.mid(9).toInt());
    } else if (id == QLatin1String("ID_AjudadoPrograma") || id == QStringLiteral("ID_ConteúdoeÍndice")) {
        comum::Ajuda(100);
    } else if (id == QLatin1String("ID_Checarnova")) {
        comum::Ajuda(31020);
    } else if (id == QStringLiteral("ID_Oqueéisto?")) {
        QWhatsThis::enterWhatsThisMode();
    } else if (id == QLatin1String("ID_EnviarMail")) {
        comum::EnviaEmail();
    } else if (id == QLatin1String("ID_SobreoPrograma")) {
        comum::MostraStatus(QStringLiteral("Dados sobre o programa"));
        comum::Sobre sobre(this);
        sobre.exec();
        QApplication::processEvents();
    }
    Q_EMIT comandoExecutado(id);
}

void Controle::AbrirConta() {
    if (TotalRegistros < 1) {
        comum::MsgBox(QStringLiteral("Nenhum banco escolhido"), comum::vb::Information, QStringLiteral("Nenhum Banco"));
        return;
    }
    if (comum::programa().Editando() || estadoBanco().CodigoBancoAtual == 0) return;
    {
        Transacao registro(this);
        registro.exec();
    }
    // Balances and the last cheque number may have moved: the account is shown again.
    if (!comum::programa().Editando()) NumerandoRegistro();
}

void Controle::escolheModulo(int numero) {
    if (numero < 1 || numero > 10) return;
    comum::programa().ModuloEscolhido = numero;
    // The close may be refused while an account is edited; then no program is started.
    if (!close()) comum::programa().ModuloEscolhido = 0;
}

} // namespace banco
