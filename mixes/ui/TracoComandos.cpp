// The window's menus, bands and pop-ups, the dispatcher every tool passes through, the screen
// modes and the procedures that open the defaults dialogs and the wizard.
#include "Traco.h"
#include "core/AjudaSuporte.h"
#include "core/BancoDados.h"
#include "core/Cursor.h"
#include "core/ErroTraco.h"
#include "core/Estado.h"
#include "core/Programa.h"
#include "core/Servicos.h"
#include "core/Sons.h"
#include "core/Trabalho.h"
#include "ui/BarraComandos.h"
#include "ui/BarraStatus.h"
#include "ui/BotoesMovimento.h"
#include "ui/CaixaEntrada.h"
#include "ui/CampoNumero.h"
#include "ui/FormCons.h"
#include "ui/FormMass.h"
#include "ui/Mago.h"
#include "ui/Sobre.h"
#include "ui/TeclaEnter.h"
#include "ui/Twips.h"
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QToolBar>
#include <QWhatsThis>

namespace tracos {

namespace {

using comum::ItemBarra;

// The hover hint doubles as the band button's tooltip.
ItemBarra Cmd(const char* id, const char* onde, const char* legenda = "", const char* status = "") {
    return ItemBarra::comando(id, onde, legenda, status, status);
}

QList<ItemBarra> Itens() {
    QList<ItemBarra> t;
    t << ItemBarra::menu("ID_Arquivo", "&Arquivo") << ItemBarra::menu("ID_Editar", "&Editar")
      << ItemBarra::menu("ID_Visualizar", "&Visualizar") << ItemBarra::menu("ID_Relatórios", "&Relatórios")
      << ItemBarra::menu("ID_Módulos", "&Módulos") << ItemBarra::menu("ID_Ajuda", "Aj&uda")
      << ItemBarra::menu("ID_EditarE", "EditarE", comum::BarraComandos::Popup)
      << ItemBarra::menu("ID_ArquivoE", "ArquivoE", comum::BarraComandos::Popup);
    t << ItemBarra{ItemBarra::Barra, QStringLiteral("Barra1"), QStringLiteral("Barra1")}
      << ItemBarra{ItemBarra::Barra, QStringLiteral("Barra2"), QStringLiteral("Barra2")};

    t << Cmd("ID_Gravar", "ID_Arquivo", "&Gravar", "Gravar dados do registro")
      << Cmd("ID_Cancelar", "ID_Arquivo", "&Cancelar", "Cancelar dados inseridos") << ItemBarra::separador("ID_Arquivo")
      << Cmd("ID_Sair", "ID_Arquivo", "&Sair do Programa", "Para sair do programa");

    t << Cmd("ID_Incluir", "ID_Editar", "&Incluir", "Incluir novo registro")
      << Cmd("ID_Alterar", "ID_Editar", "&Alterar", "Alterar o registro corrente")
      << Cmd("ID_Excluir", "ID_Editar", "&Excluir", "Excluir o registro corrente");

    ItemBarra deviro = Cmd("ID_Deviro", "ID_Visualizar", "&Traços de Concreto", "Editar traços de concreto");
    deviro.tipo = ItemBarra::Estado;
    t << deviro << ItemBarra::separador("ID_Visualizar")
      << Cmd("ID_MassasEspecíficas", "ID_Visualizar", "&Massas e Dosagens", "Editar massas específicas e outros dados")
      << Cmd("ID_AbatimentodoConcreto", "ID_Visualizar", "Abatimento do &Concreto",
             "Estabelece o slump (abatimento) e sua consistência")
      << ItemBarra::separador("ID_Visualizar")
      << Cmd("ID_AssistentedeTraços", "ID_Visualizar", "&Assistente de Traços",
             "Determina um traço com dados e características fornecidas");

    t << Cmd("ID_TodosDeviro", "ID_Relatórios", "&Todos os Traços", "Mostra e Imprime todos os traços cadastrados")
      << Cmd("ID_DeviroUso", "ID_Relatórios", "Todos em &Uso", "Mostra e Imprime todos os traços em uso")
      << ItemBarra::separador("ID_Relatórios")
      << Cmd("ID_SomenteEste", "ID_Relatórios", "&Somente este traço", "Mostra e Imprime o traço abaixo");

    t << Cmd("ID_Modulo1", "ID_Módulos", "Duvavoza de &Pessoas", "Encerrar este módulo e iniciar o Duvavoza de Pessoas")
      << Cmd("ID_Modulo2", "ID_Módulos", "&Duvavoza de Contas", "Encerrar este módulo e iniciar o Duvavoza de Contas")
      << Cmd("ID_Modulo4", "ID_Módulos", "Contas à Pagar e &Receber",
             "Encerrar este módulo e iniciar o Contas à Pagar e Receber")
      << Cmd("ID_Modulo5", "ID_Módulos", "R&elatório de Produção",
             "Encerrar este módulo e iniciar o Relatório de Produção")
      << Cmd("ID_Modulo6", "ID_Módulos", "Duvavoza &de Produtos",
             "Encerrar este módulo e iniciar o Duvavoza de Produtos")
      << Cmd("ID_Modulo7", "ID_Módulos", "&Traços de Concreto", "Encerrar este módulo e iniciar o Traços de Concreto")
      << Cmd("ID_Modulo8", "ID_Módulos", "&Orçamentos e Rezove", "Encerrar este módulo e iniciar o Orçamento e Rezove")
      << Cmd("ID_Modulo3", "ID_Módulos", "Controle &Bancário", "Encerrar este módulo e iniciar o Controle Bancário")
      << Cmd("ID_Modulo9", "ID_Módulos", "&Livro Caixa", "Encerrar este módulo e iniciar o Livro Caixa")
      << Cmd("ID_Modulo10", "ID_Módulos", "Controle &Duzerarivuza",
             "Encerrar este módulo e iniciar o Controle do Duzerarivuza");

    t << Cmd("ID_AjudadoPrograma", "ID_Ajuda", "Tópicos da &Ajuda", "Fornece ajuda do programa")
      << Cmd("ID_ConteúdoeÍndice", "ID_Ajuda", "&Conteúdo e Índice", "Ajuda - Conteúdo e Índice")
      << Cmd("ID_Oqueéisto?", "ID_Ajuda", "&O que é isto?", "Ajuda local") << ItemBarra::separador("ID_Ajuda")
      << Cmd("ID_Novaversão", "ID_Ajuda", "Checar nova &versão ...", "Como checar se existe nova versão do módulo")
      << Cmd("ID_Mail", "ID_Ajuda", "&Enviar um comentário ...", "Para enviar um comentário, sugestão, critíca")
      << ItemBarra::separador("ID_Ajuda")
      << Cmd("ID_SobreoPrograma", "ID_Ajuda", "&Sobre o Programa ...", "Fornece dados sobre o programa");

    t << Cmd("ID_Incluir", "ID_EditarE") << Cmd("ID_Alterar", "ID_EditarE") << Cmd("ID_Excluir", "ID_EditarE")
      << ItemBarra::separador("ID_EditarE") << Cmd("ID_Oqueé", "ID_EditarE", "O que é isto?", "Ajuda local");
    t << Cmd("ID_Gravar", "ID_ArquivoE") << Cmd("ID_Cancelar", "ID_ArquivoE") << ItemBarra::separador("ID_ArquivoE")
      << Cmd("ID_Oqueé", "ID_ArquivoE");

    for (const char* id : {"ID_Deviro", "ID_MassasEspecíficas", "ID_AbatimentodoConcreto", "ID_AssistentedeTraços", "",
                           "ID_Incluir", "ID_Alterar", "ID_Excluir", "", "ID_Oqueéisto?", "ID_Sair"})
        t << (*id ? Cmd(id, "Barra1") : ItemBarra::separador("Barra1"));
    for (const char* id : {"ID_Gravar", "", "ID_Cancelar", "", "ID_Oqueéisto?"})
        t << (*id ? Cmd(id, "Barra2") : ItemBarra::separador("Barra2"));
    return t;
}

// Report numbers of the program's list: 1 all mixes, 2 the mixes in use.
constexpr int RelatorioTodos = 1;
constexpr int RelatorioEmUso = 2;

void Informa(const QString& texto, const QString& titulo) {
    comum::MsgBox(texto, comum::vb::OKOnly | comum::vb::Information, titulo);
}

} // namespace

void Traco::montaComandos() {
    menu_ = new comum::BarraComandos(this, Itens());
    connect(menu_, &comum::BarraComandos::clique, this, &Traco::CliqueFerramenta);
    LigaDicas(menu_);
    // The mix page is shown when the window opens; setting the state here runs no command yet
    // because the dispatcher is only reached after the load.
    menu_->Acao(QStringLiteral("ID_Deviro"))->setChecked(true);
    for (const char* barra : {"Barra1", "Barra2"})
        if (QToolBar* b = menu_->Barra(QLatin1String(barra))) DefineContextoAjuda(b, 3020);
}

void Traco::DicaFerramenta(const QString& id) {
    comum::TocaSom(6);
    const QString texto = menu_->TextoStatus(id);
    if (!texto.isEmpty()) comum::MostraStatus(texto);
}

void Traco::ajudaTopico(int topico) {
    comum::Ajuda(topico);
}

void Traco::escolheModulo(int numero) {
    Estado::NumeroModulo() = numero;
    close();
}

void Traco::CliqueFerramenta(const QString& id) {
    comum::TocaSom(7);
    Estado& e = estado();
    try {
        if (id == QStringLiteral("ID_Incluir")) {
            InserindoTraco();
        } else if (id == QStringLiteral("ID_Alterar")) {
            AlterandoTraco();
        } else if (id == QStringLiteral("ID_Excluir")) {
            ExcluindoTraco();
        } else if (id == QStringLiteral("ID_Deviro")) {
            if (!menu_->Estado(id)) {
                pasta_->hide();
                for (const char* t : {"ID_AssistentedeTraços", "ID_Incluir", "ID_Alterar", "ID_Excluir"})
                    menu_->Habilita(QString::fromUtf8(t), false);
                HabilitandoOpcoes(false);
            } else {
                menu_->Habilita(QStringLiteral("ID_Editar"), true);
                for (const char* t : {"ID_Incluir", "ID_Alterar", "ID_Excluir"})
                    menu_->Habilita(QString::fromUtf8(t), !e.MortoCarregado);
                RotinaTraco();
            }
        } else if (id == QStringLiteral("ID_MassasEspecíficas")) {
            RotinaMassa();
        } else if (id == QStringLiteral("ID_AbatimentodoConcreto")) {
            RotinaAbatimento();
        } else if (id == QStringLiteral("ID_AssistentedeTraços")) {
            RotinaAssistente();
        } else if (id == QStringLiteral("ID_TodosDeviro")) {
            if (e.TotalRegistros < 1) {
                Informa(QStringLiteral("Não existe nenhum traço cadastrado."),
                        QStringLiteral("Nenhum traço cadastrado"));
            } else {
                RelatorioPedido = RelatorioTodos;
                Informa(QStringLiteral("O relatório de todos os traços ainda não está disponível nesta versão."),
                        QStringLiteral("Todos os Traços"));
            }
        } else if (id == QStringLiteral("ID_DeviroUso")) {
            e.TextoSQL = QStringLiteral("SELECT COUNT(*) AS Itens FROM Deviro WHERE Plantao <> 0;");
            const qint64 itens =
                banco().valor(QStringLiteral("SELECT COUNT(*) FROM Deviro WHERE Plantao <> 0")).toLongLong();
            if (itens > 0) {
                RelatorioPedido = RelatorioEmUso;
                Informa(QStringLiteral("O relatório dos traços em uso ainda não está disponível nesta versão."),
                        QStringLiteral("Todos em Uso"));
            } else {
                Informa(QStringLiteral("Não existe nenhum traço de plantão."),
                        QStringLiteral("Nenhum traço de plantão"));
            }
        } else if (id == QStringLiteral("ID_SomenteEste")) {
            RotinaSomenteEste();
        } else if (id == QStringLiteral("ID_AjudadoPrograma")) {
            ajudaTopico(pasta_->isHidden() ? 0 : 3001 + pasta_->currentIndex());
        } else if (id == QStringLiteral("ID_ConteúdoeÍndice")) {
            ajudaTopico(0);
        } else if (id == QStringLiteral("ID_Oqueéisto?")) {
            QWhatsThis::enterWhatsThisMode();
        } else if (id == QStringLiteral("ID_Oqueé")) {
            if (controleMenu_) ajudaTopico(ContextoAjuda(controleMenu_));
        } else if (id == QStringLiteral("ID_Novaversão")) {
            ajudaTopico(31020);
        } else if (id == QStringLiteral("ID_Mail")) {
            comum::EnviaEmail();
        } else if (id == QStringLiteral("ID_SobreoPrograma")) {
            comum::MostraStatus(QStringLiteral("Dados sobre o programa"));
            comum::Sobre sobre(this, comum::programa().identidade.titulo);
            sobre.exec();
            QApplication::processEvents();
        } else if (id == QStringLiteral("ID_Gravar")) {
            Gravando(0);
        } else if (id == QStringLiteral("ID_Cancelar")) {
            Gravando(1);
        } else if (id == QStringLiteral("ID_Sair")) {
            escolheModulo(0);
        } else if (id.startsWith(QLatin1String("ID_Modulo"))) {
            bool ok = false;
            const int n = id.mid(9).toInt(&ok);
            if (ok && n >= 1 && n <= 10) escolheModulo(n);
        }
    } catch (const std::exception&) {
        // A command without its own handling reports under its tool's name.
        MostraErro(id);
    }
    Q_EMIT comandoExecutado(id);
}

QString Traco::PopupDoMenu() const {
    const QPushButton* m = Movimento(0);
    return m && !m->isHidden() ? QStringLiteral("ID_EditarE") : QStringLiteral("ID_ArquivoE");
}

void Traco::MenuBotao(QWidget* Controle) {
    controleMenu_ = Controle;
    menu_->AbrePopup(PopupDoMenu());
    controleMenu_ = nullptr;
}

void Traco::HabilitandoOpcoes(bool flag) {
    if (movimento_) movimento_->HabilitandoNavegacao(flag);
}

void Traco::EstadoDeviro() {
    const bool baixo = menu_->Estado(QStringLiteral("ID_Deviro"));
    pasta_->setVisible(baixo);
    HabilitandoOpcoes(baixo);
}

void Traco::RotinaTraco() {
    Estado& e = estado();
    if (pasta_->isHidden()) pasta_->show();
    if (!e.MortoCarregado) menu_->Habilita(QStringLiteral("ID_AssistentedeTraços"), true);
    HabilitandoOpcoes(true);
    if (e.TotalRegistros > 0) {
        DadoTraco().MoveFirst();
        e.RegistroAtual = 1;
        MostraNumero();
    }
}

void Traco::abreDialogo(QWidget* dialogo, int& registroGuardado, bool folha) {
    Estado& e = estado();
    registroGuardado = e.RegistroAtual;
    HabilitandoOpcoes(false);
    if (!pasta_->isHidden()) pasta_->hide();
    e.MarcaRegistro.reset();
    if (e.TotalRegistros > 0 && TemDadoTraco() && !DadoTraco().BOF() && !DadoTraco().EOF())
        e.MarcaRegistro = DadoTraco().Bookmark();
    if (folha) e.FolhaAberta = true;
    if (auto* d = qobject_cast<QDialog*>(dialogo)) d->exec();
    QApplication::processEvents();
    e.RegistroAtual = registroGuardado;
}

void Traco::RotinaMassa() {
    Estado& e = estado();
    abreDialogo(formMass_, registroGuardado_[0], true);
    EstadoDeviro();
    try {
        if (e.TotalRegistros > 0 && e.MarcaRegistro) DadoTraco().setBookmark(*e.MarcaRegistro);
    } catch (const comum::ErroBanco&) {
    }
    MostraNumero();
    e.FolhaAberta = false;
}

void Traco::RotinaAbatimento() {
    Estado& e = estado();
    abreDialogo(formCons_, registroGuardado_[1], true);
    EstadoDeviro();
    try {
        if (e.TotalRegistros > 0 && e.MarcaRegistro) DadoTraco().setBookmark(*e.MarcaRegistro);
    } catch (const comum::ErroBanco&) {
    }
    MostraNumero();
    e.FolhaAberta = false;
}

void Traco::RotinaAssistente() {
    Estado& e = estado();
    abreDialogo(mago_, registroGuardado_[2], false);
    if (e.trabalho().TracoDoAssistente) {
        CopiandoTraco();
        return;
    }
    EstadoDeviro();
    try {
        if (e.TotalRegistros > 0 && e.MarcaRegistro) DadoTraco().setBookmark(*e.MarcaRegistro);
    } catch (const comum::ErroBanco&) {
    }
    MostraNumero();
}

void Traco::Modo(const QString& Operacao) {
    const bool ver = Operacao == QLatin1String("Visualizar");
    const bool inserir = Operacao == QLatin1String("Inserir");
    if (!ver && !inserir && Operacao != QLatin1String("Alterar")) return;
    for (const char* t : {"ID_Editar", "ID_Relatórios", "ID_Visualizar"})
        menu_->Habilita(QString::fromUtf8(t), ver);
    menu_->Habilita(QStringLiteral("ID_Gravar"), !ver);
    menu_->Habilita(QStringLiteral("ID_Cancelar"), !ver);

    estado().EstadoTela = ver ? QStringLiteral("Normal") : QStringLiteral("Edicao");
    for (QGroupBox* m : massa_)
        m->setEnabled(!ver);
    for (int i = 0; i < 10; ++i) {
        textoT_[size_t(i)]->DefineTravada(ver || i == 7 || i == 8);
        textoM_[size_t(i)]->DefineTravada(true);
        if (!ver) {
            for (QWidget* w : std::initializer_list<QWidget*>{textoT_[size_t(i)], textoM_[size_t(i)], compT_[size_t(i)],
                                                              unidT_[size_t(i)], compM_[size_t(i)], unidM_[size_t(i)]})
                w->show();
        }
        if (inserir) {
            textoT_[size_t(i)]->DefineTexto({});
            textoM_[size_t(i)]->DefineTexto({});
        }
    }
    for (comum::CaixaEntrada* c : combo_)
        c->setVisible(!ver);
    for (comum::CaixaEntrada* c : textoC_)
        c->DefineTravada(ver);
    textoC_[5]->setVisible(ver);
    for (comum::CampoNumero* c : custo_)
        c->setReadOnly(true);
    custo_[1]->setReadOnly(ver);
    redutor_->setVisible(!ver);
    reducao_->move(comum::EmPixels(120), comum::EmPixels(ver ? 900 : 1356));
    perc1_->setVisible(!ver);
    perc2_->setVisible(ver);
    tracoCorrente_->setVisible(!ver);
    rotuloPlantao_->setVisible(ver);
}

void Traco::Enter(int& K) {
    if (!comum::programa().Editando() || K != 13) return;
    if (QWidget* foco = QApplication::focusWidget())
        QCoreApplication::postEvent(foco, new QKeyEvent(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier));
}

void Traco::SelecionaTexto() {
    comum::SelecionaTexto();
}

} // namespace tracos
