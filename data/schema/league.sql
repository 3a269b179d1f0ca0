-- League database schema: every table of a league database and of the
-- master database draft.mdb. Text compares and sorts without regard to case;
-- yes/no columns hold 0/1; money is stored in dollars; dates as yyyy-MM-dd.
-- Statements end with a semicolon at the end of a line.

-- One row per NFL player (or team unit) per season.
CREATE TABLE [Player info] (
    [Last Name] TEXT COLLATE NOCASE NOT NULL,
    [First Name] TEXT COLLATE NOCASE NOT NULL,
    [Year] INTEGER NOT NULL,
    [NFL Team] TEXT COLLATE NOCASE,
    [Position] TEXT COLLATE NOCASE,
    [player situation] TEXT COLLATE NOCASE,
    [Player Status] TEXT COLLATE NOCASE,
    [Player Age] INTEGER,
    [NFL Experience] INTEGER,
    [Games] INTEGER DEFAULT 0,
    [lock_stats] INTEGER NOT NULL DEFAULT 0,
    [Passing Attempts] INTEGER DEFAULT 0,
    [Passing Completions] INTEGER DEFAULT 0,
    [Passing Yards] INTEGER DEFAULT 0,
    [Interceptions] INTEGER DEFAULT 0,
    [Passing TDs] INTEGER DEFAULT 0,
    [passing two-point conversions] INTEGER DEFAULT 0,
    [rushing attempts] INTEGER DEFAULT 0,
    [rushing yards] INTEGER DEFAULT 0,
    [rushing TDs] INTEGER DEFAULT 0,
    [rushing two-point conversions] INTEGER DEFAULT 0,
    [receiving completions] INTEGER DEFAULT 0,
    [receiving yards] INTEGER DEFAULT 0,
    [receiving TDs] INTEGER DEFAULT 0,
    [receiving two-point conversions] INTEGER DEFAULT 0,
    [extra points] INTEGER DEFAULT 0,
    [extra point attempts] INTEGER DEFAULT 0,
    [FG17-29] INTEGER DEFAULT 0,
    [FG30-39] INTEGER DEFAULT 0,
    [FG40-49] INTEGER DEFAULT 0,
    [FG50-99] INTEGER DEFAULT 0,
    [fields goals] INTEGER DEFAULT 0,
    [field goal attempts] INTEGER DEFAULT 0,
    [fantasy points] REAL DEFAULT 0,
    [adjusted fantasy points] REAL DEFAULT 0,
    [bye week] INTEGER,
    [sort key] INTEGER,
    [sw1] INTEGER NOT NULL DEFAULT 0,
    [sw2] INTEGER NOT NULL DEFAULT 0,
    [sw3] INTEGER NOT NULL DEFAULT 0,
    [sw4] INTEGER NOT NULL DEFAULT 0,
    [sw5] INTEGER NOT NULL DEFAULT 0,
    [sw6] INTEGER NOT NULL DEFAULT 0,
    [sw7] INTEGER NOT NULL DEFAULT 0,
    [sw8] INTEGER NOT NULL DEFAULT 0,
    [sw9] INTEGER NOT NULL DEFAULT 0,
    [sw10] INTEGER NOT NULL DEFAULT 0,
    [bid_amount] REAL,
    [Fantasy Team Name] TEXT COLLATE NOCASE,
    [round] INTEGER,
    [overall pick] INTEGER,
    [Frozen] INTEGER NOT NULL DEFAULT 0,
    [Frozen Round] INTEGER DEFAULT 0,
    PRIMARY KEY ([Last Name], [First Name], [Year])
);

CREATE INDEX [player_position] ON [Player info] ([Position], [Year]);

CREATE TABLE [NFL team names] (
    [NFL Team Code] TEXT COLLATE NOCASE NOT NULL PRIMARY KEY,
    [NFL Team Name] TEXT COLLATE NOCASE,
    [bye week] INTEGER
);

-- Scratch copy of the current season; same columns as [Player info].
CREATE TABLE [temp players] (
    [Last Name] TEXT COLLATE NOCASE NOT NULL,
    [First Name] TEXT COLLATE NOCASE NOT NULL,
    [Year] INTEGER NOT NULL,
    [NFL Team] TEXT COLLATE NOCASE,
    [Position] TEXT COLLATE NOCASE,
    [player situation] TEXT COLLATE NOCASE,
    [Player Status] TEXT COLLATE NOCASE,
    [Player Age] INTEGER,
    [NFL Experience] INTEGER,
    [Games] INTEGER DEFAULT 0,
    [lock_stats] INTEGER NOT NULL DEFAULT 0,
    [Passing Attempts] INTEGER DEFAULT 0,
    [Passing Completions] INTEGER DEFAULT 0,
    [Passing Yards] INTEGER DEFAULT 0,
    [Interceptions] INTEGER DEFAULT 0,
    [Passing TDs] INTEGER DEFAULT 0,
    [passing two-point conversions] INTEGER DEFAULT 0,
    [rushing attempts] INTEGER DEFAULT 0,
    [rushing yards] INTEGER DEFAULT 0,
    [rushing TDs] INTEGER DEFAULT 0,
    [rushing two-point conversions] INTEGER DEFAULT 0,
    [receiving completions] INTEGER DEFAULT 0,
    [receiving yards] INTEGER DEFAULT 0,
    [receiving TDs] INTEGER DEFAULT 0,
    [receiving two-point conversions] INTEGER DEFAULT 0,
    [extra points] INTEGER DEFAULT 0,
    [extra point attempts] INTEGER DEFAULT 0,
    [FG17-29] INTEGER DEFAULT 0,
    [FG30-39] INTEGER DEFAULT 0,
    [FG40-49] INTEGER DEFAULT 0,
    [FG50-99] INTEGER DEFAULT 0,
    [fields goals] INTEGER DEFAULT 0,
    [field goal attempts] INTEGER DEFAULT 0,
    [fantasy points] REAL DEFAULT 0,
    [adjusted fantasy points] REAL DEFAULT 0,
    [bye week] INTEGER,
    [sort key] INTEGER,
    [sw1] INTEGER NOT NULL DEFAULT 0,
    [sw2] INTEGER NOT NULL DEFAULT 0,
    [sw3] INTEGER NOT NULL DEFAULT 0,
    [sw4] INTEGER NOT NULL DEFAULT 0,
    [sw5] INTEGER NOT NULL DEFAULT 0,
    [sw6] INTEGER NOT NULL DEFAULT 0,
    [sw7] INTEGER NOT NULL DEFAULT 0,
    [sw8] INTEGER NOT NULL DEFAULT 0,
    [sw9] INTEGER NOT NULL DEFAULT 0,
    [sw10] INTEGER NOT NULL DEFAULT 0,
    [bid_amount] REAL,
    [Fantasy Team Name] TEXT COLLATE NOCASE,
    [round] INTEGER,
    [overall pick] INTEGER,
    [Frozen] INTEGER NOT NULL DEFAULT 0,
    [Frozen Round] INTEGER DEFAULT 0
);

CREATE TABLE [comments] (
    [Comment] TEXT COLLATE NOCASE
);

CREATE TABLE [league info] (
    [league name] TEXT COLLATE NOCASE,
    [current year] INTEGER,
    [Draft Rounds] INTEGER,
    [dont use te] INTEGER NOT NULL DEFAULT 0,
    [team_qb] INTEGER NOT NULL DEFAULT 0,
    [auction_style] INTEGER NOT NULL DEFAULT 0,
    [minimum_bid] REAL DEFAULT 0,
    [fpb_calc] INTEGER DEFAULT 1,
    [draft_beep] INTEGER,
    [rec_defense] INTEGER,
    [rec_kicker] INTEGER,
    [play_sounds] INTEGER NOT NULL DEFAULT 0,
    [play_sounds_limit] INTEGER,
    [t1play] INTEGER NOT NULL DEFAULT 0,
    [t2play] INTEGER NOT NULL DEFAULT 0,
    [t3play] INTEGER NOT NULL DEFAULT 0,
    [t4play] INTEGER NOT NULL DEFAULT 0,
    [t5play] INTEGER NOT NULL DEFAULT 0,
    [t1seconds] INTEGER,
    [t2seconds] INTEGER,
    [t3seconds] INTEGER,
    [t4seconds] INTEGER,
    [t5seconds] INTEGER,
    [t1sound] TEXT COLLATE NOCASE,
    [t2sound] TEXT COLLATE NOCASE,
    [t3sound] TEXT COLLATE NOCASE,
    [t4sound] TEXT COLLATE NOCASE,
    [t5sound] TEXT COLLATE NOCASE,
    [ProjectionsDate] TEXT COLLATE NOCASE,
    [auto_pick] INTEGER NOT NULL DEFAULT 0
);

CREATE TABLE [fantasy team names] (
    [Team name] TEXT COLLATE NOCASE NOT NULL UNIQUE,
    [owner] TEXT COLLATE NOCASE,
    [Co-Owner] TEXT COLLATE NOCASE,
    [computer] INTEGER NOT NULL DEFAULT 0,
    [prompt] INTEGER NOT NULL DEFAULT 0,
    [draft position] INTEGER,
    [limit_QB] INTEGER DEFAULT 2,
    [limit_RB] INTEGER DEFAULT 4,
    [limit_WR] INTEGER DEFAULT 4,
    [limit_TE] INTEGER DEFAULT 2,
    [limit_K] INTEGER DEFAULT 2,
    [limit_DT] INTEGER DEFAULT 2,
    [rec_QB] INTEGER DEFAULT 1,
    [rec_RB] INTEGER DEFAULT 1,
    [rec_WR] INTEGER DEFAULT 1,
    [rec_TE] INTEGER DEFAULT 1,
    [rec_K] INTEGER DEFAULT 1,
    [rec_DT] INTEGER DEFAULT 1,
    [team_salary] REAL DEFAULT 0,
    [predicted fp] REAL,
    [ranking] INTEGER,
    [starters_picked] TEXT COLLATE NOCASE
);

CREATE INDEX [draftpos] ON [fantasy team names] ([draft position]);

CREATE TABLE [positions] (
    [Description] TEXT COLLATE NOCASE,
    [code] TEXT COLLATE NOCASE NOT NULL UNIQUE,
    [min_draftees] INTEGER DEFAULT 0,
    [max_draftees] TEXT COLLATE NOCASE DEFAULT '0',
    [min_starters] INTEGER DEFAULT 0,
    [max_starters] INTEGER DEFAULT 0,
    [sort_order] INTEGER
);

CREATE TABLE [draft info] (
    [draft order] TEXT COLLATE NOCASE,
    [overall pick] INTEGER NOT NULL DEFAULT 0,
    [clock pick] INTEGER NOT NULL DEFAULT 0,
    [clock started] INTEGER NOT NULL DEFAULT 0,
    [clock seconds] INTEGER NOT NULL DEFAULT 0,
    [clock paused] INTEGER NOT NULL DEFAULT 0,
    [clock left] INTEGER NOT NULL DEFAULT 0
);

CREATE TABLE [draft picks] (
    [round] INTEGER,
    [round pick] INTEGER,
    [overall pick] INTEGER UNIQUE,
    [fantasy team] TEXT COLLATE NOCASE,
    [player chosen] TEXT COLLATE NOCASE,
    [last name] TEXT COLLATE NOCASE,
    [first name] TEXT COLLATE NOCASE,
    [nfl team] TEXT COLLATE NOCASE,
    [position] TEXT COLLATE NOCASE,
    [frozen] INTEGER NOT NULL DEFAULT 0
);

CREATE TABLE [time limits] (
    [round] INTEGER PRIMARY KEY,
    [time_per_pick] INTEGER DEFAULT 0
);

CREATE TABLE [scoring system] (
    [position] TEXT COLLATE NOCASE NOT NULL,
    [Passing TD] REAL DEFAULT 0,
    [Rushing TD] REAL DEFAULT 0,
    [Receiving TD] REAL DEFAULT 0,
    [Field Goal 17-29] REAL DEFAULT 0,
    [Field Goal 30-39] REAL DEFAULT 0,
    [Field Goal 40-49] REAL DEFAULT 0,
    [Field Goal 50-99] REAL DEFAULT 0,
    [Extra Point] REAL DEFAULT 0,
    [Missed FG] REAL DEFAULT 0,
    [Missed EP] REAL DEFAULT 0,
    [Passing 2-pointer] REAL DEFAULT 0,
    [Rushing 2-pointer] REAL DEFAULT 0,
    [Receiving 2-pointer] REAL DEFAULT 0,
    [Passing Attempts] REAL DEFAULT 0,
    [Passing Completions] REAL DEFAULT 0,
    [Passing Interceptions] REAL DEFAULT 0,
    [Rushing Attempts] REAL DEFAULT 0,
    [Receiving Completions] REAL DEFAULT 0,
    [Passing points] REAL DEFAULT 0,
    [Passing per yard] REAL DEFAULT 0,
    [Rushing points] REAL DEFAULT 0,
    [Rushing per yard] REAL DEFAULT 0,
    [Receiving points] REAL DEFAULT 0,
    [Receiving per yard] REAL DEFAULT 0,
    [c1 points] REAL DEFAULT 0,
    [c1 per yard] REAL DEFAULT 0,
    [c2 points] REAL DEFAULT 0,
    [c2 per yard] REAL DEFAULT 0,
    [c3 points] REAL DEFAULT 0,
    [c3 per yard] REAL DEFAULT 0,
    [fp_adjustment] REAL DEFAULT 0
);

CREATE UNIQUE INDEX [Position_ind] ON [scoring system] ([position]);

CREATE TABLE [scoring system detail] (
    [position] TEXT COLLATE NOCASE,
    [scoring code] TEXT COLLATE NOCASE,
    [Starting Value] INTEGER,
    [ending value] INTEGER,
    [points] REAL
);

CREATE TABLE [temp scoring system detail] (
    [position] TEXT COLLATE NOCASE,
    [scoring code] TEXT COLLATE NOCASE,
    [Starting Value] INTEGER,
    [ending value] INTEGER,
    [points] REAL
);

CREATE TABLE [temp picks] (
    [fantasy team] TEXT COLLATE NOCASE,
    [position] TEXT COLLATE NOCASE
);

CREATE TABLE [players recommended] (
    [rank] REAL,
    [player name] TEXT COLLATE NOCASE,
    [player Last Name] TEXT COLLATE NOCASE,
    [player First Name] TEXT COLLATE NOCASE,
    [Position] TEXT COLLATE NOCASE,
    [NFL Team] TEXT COLLATE NOCASE,
    [Bye Week] INTEGER,
    [Player Status] TEXT COLLATE NOCASE
);

-- Master database only: the league opened at start-up. dbname is wide
-- enough for any file name the chooser lists.
CREATE TABLE [defaultdb] (
    [dboption] INTEGER NOT NULL DEFAULT 0,
    [dbname] TEXT
);
