#pragma once
// The common start-up of every program (the launcher has its own).
//
// A program's main.cpp:
//   int main(int argc, char** argv) {
//       return comum::IniciaPrograma(argc, argv,
//           {"Duvavoza Clientes, Fornecedores e Vendedores", "Duvavoza", "Ajuda\\Duvavoza.chm",
//            "Módulo Duvavoza Clientes/Fornec."},
//           [] { return new pessoas::Clientes; });
//   }
// The start-up refuses a second copy, reads Caminho.dad, tests and opens the database into
// programa().banco, shows the start-up window, creates and loads the main window and hands over.
#include "core/Programa.h"
#include <QString>
#include <functional>

class QWidget;

namespace comum {

class JanelaPrincipal;

// Creates the program's windows, main window first, and returns the main window (not yet loaded:
// the start-up runs its Carrega()).
using CarregaFormularios = std::function<JanelaPrincipal*()>;

enum class ResultadoInicio {
    Pronto,        // the database is open; the windows may load
    SegundaCopia,  // another copy runs and was asked to come to the front
    SemCaminhoDad, // "Sumiu o arquivo path da rede"
    BancoRecusado, // the database test failed and its message was shown
    FalhaServidor, // "Servidor não encontrado ou desligado."
    EmManutencao,  // the maintenance program holds the database ("Banco de Dados em Manutenção")
};

// What the steps before the windows need from the world; tests give their own.
struct OpcoesInicio {
    std::function<bool()> outraCopiaRodando; // the single-instance test; empty: none
    QString pastaPrograma;                   // empty: the executable's folder
    // Runs once the data folder is known, just before the database check (the start-up window
    // goes up here, so a long check is visibly the program starting); empty: nothing.
    std::function<void()> antesDaVerificacao;
};

// The steps up to the opening of the run's database: single instance, program folder,
// Caminho.dad, database test with its one repair, and the open database in programa().banco.
// Each failure shows its message (none for a second copy) and leaves no database open. Before the
// test the run takes its shared use of the database (UsoBanco), held until the run ends. The open
// database gets the schema's indexes it lacks; failing that (a read-only data folder, another PC
// holding the database past the wait) the start goes on without them.
ResultadoInicio PreparaInicio(const IdentidadePrograma& identidade, const OpcoesInicio& opcoes);

// The start-up failure path's message; detalhe, when given, follows it on a line of its own.
void MostraFalhaServidor(const QString& detalhe = {});

class InstanciaUnica;
class Entrada;

// The start-up window, shown and painted before the call returns. It deletes itself when closed.
Entrada* MostraEntrada(const QString& titulo);

// The window part, once the database is open: the start-up window, CarregaFormularios with the
// main window's load, and the hand-over that shows the main window and closes the start-up window.
// Returns the main window, or null when the program must end: a load that failed (the main window
// has shown its own message) or the start-up failure path (its message shown here). In both cases
// the database is closed and no window is left.
// entrada: the start-up window already on the screen; null: one is made here.
JanelaPrincipal* CarregaEEntrega(const IdentidadePrograma& identidade, const CarregaFormularios& carrega,
                                 InstanciaUnica* instancia = nullptr, Entrada* entrada = nullptr);

// The start once the application exists: the start-up window from the database check on (a
// message of the start is shown with the window out of its way), PreparaInicio, then
// CarregaEEntrega. The main window, or null with the reason in resultado (Pronto when the windows
// failed); no start-up window is left behind on a failure.
JanelaPrincipal* IniciaJanelas(const IdentidadePrograma& identidade, const CarregaFormularios& carrega,
                               OpcoesInicio opcoes, InstanciaUnica* instancia, ResultadoInicio* resultado);

// The start-up benchmark's hook, armed by CarregaEEntrega for the main window: with
// SUITE_AVISA_JANELA=1 in the environment, once the shown window has been painted and activated
// and its activation work has run, the line "janela-principal" goes to standard output and the
// event loop ends with code 0 (a clean end: no full check at the next start). Does nothing otherwise.
void AvisaJanelaSePedido(QWidget* janela);

// The whole start: application, real services, PreparaInicio, the start-up window, the windows
// and the hand-over; then the event loop, whose end is the run's clean end: the database closes
// and the run's mark of using it goes (DesmarcaBancoEmUso). Returns the process's exit code.
int IniciaPrograma(int argc, char** argv, const IdentidadePrograma& identidade, const CarregaFormularios& carrega);

} // namespace comum
