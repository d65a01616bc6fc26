-- General information: the general-data row of the municipality and exercise,
-- its banks, newspapers and local holidays, and the lists they read.

-- Reference: main economic activities. Four-digit codes; a code ending in
-- "00" other than "0000" heads a group; "0000" means none chosen.
CREATE TABLE AtividadesEconomicas (
    CodigoAtivEconomica TEXT(4) NOT NULL,
    DescAtivEconomica   TEXT(100),
    PRIMARY KEY (CodigoAtivEconomica)
);

-- Reference: how often a newspaper comes out.
CREATE TABLE Periodicidade (
    CodigoPeriodicidade INTEGER NOT NULL,
    Periodicidade       TEXT(30),
    PRIMARY KEY (CodigoPeriodicidade)
);

-- Reference: banks, by their clearing code.
CREATE TABLE Bancos (
    CodigoBanco INTEGER NOT NULL,
    NomeBanco   TEXT(60),
    PRIMARY KEY (CodigoBanco)
);

-- One row per municipality and exercise. The base dates of the population
-- and of the voters are dates, Null when not given. RespPreenchimento to Fax
-- hold the person responsible for the answers (written by the administrative
-- form); DataTransmicao is kept for the court and is never written here.
CREATE TABLE DadosGerais (
    CodigoMunicipio             TEXT(4) NOT NULL,
    AnoExercicio                TEXT(4) NOT NULL,
    AreaRural                   DOUBLE,
    AreaUrbana                  DOUBLE,
    DistanciaCapital            INTEGER,
    DistanciaSedeTC_UR          INTEGER,
    CodigoAtivEconomica         TEXT(4),
    QtdeEstabelecIndustrial     INTEGER,
    QtdeEstabelecComercial      INTEGER,
    QtdeEstabelecServico        INTEGER,
    QtdeEmpregadoIndustrial     INTEGER,
    QtdeEmpregadoComercial      INTEGER,
    QtdeEmpregadoServico        INTEGER,
    FonteIndustrial             TEXT(30),
    FonteComercial              TEXT(30),
    FonteServico                TEXT(30),
    PopulacaoUrbana             INTEGER,
    PopulacaoRural              INTEGER,
    PopulacaoInfantil           INTEGER,
    FontePopulacaoUrbana        TEXT(30),
    FontePopulacaoRural         TEXT(30),
    FontePopulacaoInfantil      TEXT(30),
    DataBasePopulacaoUrbana     DATETIME,
    DataBasePopulacaoRural      DATETIME,
    DataBasePopulacaoInfantil   DATETIME,
    QtdeEleitores16a17Anos      INTEGER,
    QtdeEleitores18a30Anos      INTEGER,
    QtdeEleitores31a40Anos      INTEGER,
    QtdeEleitores41a50Anos      INTEGER,
    QtdeEleitores51a60Anos      INTEGER,
    QtdeEleitores61a70Anos      INTEGER,
    QtdeEleitoresAcima70Anos    INTEGER,
    QtdeNaoEleitores            INTEGER,
    TotalEleitores              INTEGER,
    FontePopulacaoEleitoral     TEXT(30),
    DataBasePopulacaoEleitoral  DATETIME,
    RespPreenchimento           TEXT(50),
    CargoRespPreenchimento      TEXT(30),
    DataPreenchimento           DATETIME,
    DDD                         TEXT(2),
    Fone1                       TEXT(9),
    Fone2                       TEXT(9),
    Fax                         TEXT(9),
    DataTransmicao              DATETIME,
    PRIMARY KEY (CodigoMunicipio, AnoExercicio)
);

-- Banks of the municipality, one row per bank, with its number of branches.
CREATE TABLE DadosGeraisBanco (
    CodigoMunicipio TEXT(4) NOT NULL,
    AnoExercicio    TEXT(4) NOT NULL,
    CodigoBanco     INTEGER NOT NULL,
    QtdeAgencias    INTEGER,
    PRIMARY KEY (CodigoMunicipio, AnoExercicio, CodigoBanco)
);

-- Local holidays; DataFeriado is the day followed by the month ("0709").
-- One holiday per day and month.
CREATE TABLE Feriados (
    CodigoMunicipio TEXT(4) NOT NULL,
    AnoExercicio    TEXT(4) NOT NULL,
    DataFeriado     TEXT(4) NOT NULL,
    DescFeriado     TEXT(50),
    UNIQUE (CodigoMunicipio, AnoExercicio, DataFeriado)
);

-- Newspapers of local circulation. CodigoJornal is unique over the whole
-- table (highest code in use plus one).
CREATE TABLE Jornais (
    CodigoMunicipio     TEXT(4) NOT NULL,
    AnoExercicio        TEXT(4) NOT NULL,
    CodigoJornal        INTEGER NOT NULL,
    CodigoPeriodicidade INTEGER,
    NomeJornal          TEXT(30),
    PRIMARY KEY (CodigoJornal)
);
